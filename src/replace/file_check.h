#pragma once
// Small helpers the replace tools share: the existence test behind their "no file" warnings, the
// blank trimming of raw CP932 fields and the naming of their outputs.

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvik::replace {

// False for an empty path and for a path that names nothing; a folder exists (reading it then fails
// with an error naming it).
bool FileExists(const std::filesystem::path& file);

// The bytes of `field` without its leading and trailing bytes 00-20. In CP932 these bytes are always
// characters of their own, so this is the program's trimming rule applied to the raw field.
std::string_view TrimBytes(std::string_view field);

// `name` with `insert` put before its last "." — or appended when no "." follows its first character.
std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert);

}  // namespace tolvik::replace
