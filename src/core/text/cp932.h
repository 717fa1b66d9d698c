#pragma once
// CP932 (Windows Shift-JIS) as Windows converts it, from the data kept in cp932_data.cpp.
//
// Encoding writes what Windows writes: a character CP932 lacks becomes Windows' similar character
// where it has one ("À" -> "A") and "?" otherwise, except that the Unicode look-alikes get the bytes
// Windows uses for their CP932 counterparts (U+301C -> 81 60, U+2212 -> 81 7C, ...). Decoding turns
// a byte sequence that is not CP932 into U+FFFD; tools that must keep such bytes keep the raw line
// instead of decoding it.

#include <string>
#include <string_view>

namespace tolvik {

std::u16string DecodeCp932(std::string_view bytes);
// The same into `out`, reusing its storage (line loops).
void DecodeCp932(std::string_view bytes, std::u16string& out);
std::string EncodeCp932(std::u16string_view text);
// Appends the encoding of `text` to `out` (no temporary string on the hot path of the writers).
void AppendCp932(std::u16string_view text, std::string& out);

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);

}  // namespace tolvik
