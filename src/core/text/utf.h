#pragma once
// UTF-8 / UTF-16 conversion for arguments, messages and paths. File text goes through cp932.h or
// the readers of core/files/text_file.h.

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvik {

std::string ToUtf8(std::u16string_view text);
// The same with a lone surrogate in its own three bytes (ED A0 80 to ED BF BF, which no valid UTF-8
// holds) instead of U+FFFD: a form two texts share only when they are equal, for keys.
std::string ToUtf8KeepingLoneSurrogates(std::u16string_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

std::filesystem::path ToPath(std::u16string_view text);
std::u16string FromPath(const std::filesystem::path& path);

}  // namespace tolvik
