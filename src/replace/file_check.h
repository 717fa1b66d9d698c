#pragma once
// Small helpers the replace tools share: the existence test behind their "no file" warnings and the
// naming of their outputs.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/text.h"

namespace tolvik::replace {

// False for an empty path and for a path that names nothing; a folder exists (reading it then fails
// with an error naming it).
bool FileExists(const std::filesystem::path& file);

// The test of a chosen input or definition file: true when the whole-file loader would give it at
// least one line, that is when anything follows its byte-order mark. Reads no more than the mark;
// throws Error when the file cannot be opened.
bool HasLine(const std::filesystem::path& file);

// `name` with `insert` put before its last "." — or appended when no "." follows its first character.
std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert);

}  // namespace tolvik::replace
