#pragma once
// The encodings of the text files the program reads, and the keys by which texts read in any of them
// are compared without decoding the common case.

#include <string>
#include <string_view>

namespace tolvik {

enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

// The text of `bytes` in `encoding`; bytes that are not valid in it become U+FFFD.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);

bool IsAscii(std::string_view bytes);

// A key that two byte strings share exactly when their texts are equal: the UTF-8 form of the text (a
// lone surrogate of a UTF-16 text in its own three bytes). The ASCII bytes of a CP932 or UTF-8 field
// are their own key and come back without a copy (the key is in `scratch` otherwise).
std::string_view TextKey(std::string_view bytes, TextEncoding encoding, std::string& scratch);
std::string_view TextKey(std::u16string_view text, std::string& scratch);

}  // namespace tolvik
