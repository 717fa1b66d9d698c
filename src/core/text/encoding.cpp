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
// UTF-8, a lone surrogate written as its own three bytes (ED A0 80 to ED BF BF, which no valid UTF-8
// holds), so that two texts share a key only when they are equal.
void AppendKeyUtf8(std::u16string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

// In CP932 and UTF-8 an ASCII byte is its own character.
bool AsciiAsItStands(std::string_view bytes, TextEncoding encoding) {
  return (encoding == TextEncoding::Cp932 || encoding == TextEncoding::Utf8) && IsAscii(bytes);
}
}  // namespace

std::string_view TextKey(std::string_view bytes, TextEncoding encoding, std::string& scratch) {
  if (AsciiAsItStands(bytes, encoding)) return bytes;
  return TextKey(DecodeText(bytes, encoding), scratch);
}

std::string_view TextKey(std::u16string_view text, std::string& scratch) {
  scratch.clear();
  AppendKeyUtf8(text, scratch);
  return scratch;
}

}  // namespace tolvik
