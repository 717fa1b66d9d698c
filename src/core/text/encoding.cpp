/*
 * Turns bytes into UTF-16 by encoding, and into UTF-8 keys for comparison, skipping the decoding
 * when the bytes already are their key.
 */
#include "core/text/encoding.h"

#include <algorithm>

#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return FromUtf8(bytes);
    case TextEncoding::Utf16LE:
      return DecodeUtf16(bytes, false);
    case TextEncoding::Utf16BE:
      return DecodeUtf16(bytes, true);
    case TextEncoding::Cp932:
      break;
  }
  return DecodeCp932(bytes);
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

namespace {
// In CP932 and UTF-8 an ASCII byte is its own character.
bool AsciiAsItStands(std::string_view bytes, TextEncoding encoding) {
  // UTF-16 is left out because its bytes can all be below 0x80 without being the key: "A" is 41 00
  // there.
  return (encoding == TextEncoding::Cp932 || encoding == TextEncoding::Utf8) && IsAscii(bytes);
}
}  // namespace

// The view points into `bytes` or `scratch`, so a second key made with the same `scratch`
// invalidates the first.
std::string_view TextKey(std::string_view bytes, TextEncoding encoding, std::string& scratch) {
  if (AsciiAsItStands(bytes, encoding)) return bytes;
  return TextKey(DecodeText(bytes, encoding), scratch);
}

std::string_view TextKey(std::u16string_view text, std::string& scratch) {
  // Replacing lone surrogates by U+FFFD would give different texts the same key.
  scratch = ToUtf8KeepingLoneSurrogates(text);
  return scratch;
}

}  // namespace tolvik
