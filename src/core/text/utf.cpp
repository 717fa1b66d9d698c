#include "core/text/utf.h"

namespace tolvik {

namespace {

void AppendUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

}  // namespace

namespace {
std::string Utf8Of(std::u16string_view text, bool keepLoneSurrogates) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF && !keepLoneSurrogates) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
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
  return out;
}
}  // namespace

std::string ToUtf8(std::u16string_view text) {
  return Utf8Of(text, false);
}

std::string ToUtf8KeepingLoneSurrogates(std::u16string_view text) {
  return Utf8Of(text, true);
}

// Each maximal part of an ill-formed sequence (the longest start of a well-formed sequence, or
// else one byte) becomes one U+FFFD, as Unicode recommends: so "E3 81" before "A" is one U+FFFD
// and the "A" is kept. Overlong forms, surrogates and code points past U+10FFFF are ill-formed.
std::u16string FromUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned lead = in[i++];
    if (lead < 0x80) {
      out.push_back(static_cast<char16_t>(lead));
      continue;
    }
    int more = 0;
    char32_t c = 0;
    unsigned low = 0x80;  // the range the second byte must fall in
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, c = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong form
      if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, c = lead & 0x07;
      if (lead == 0xF0) low = 0x90;   // no overlong form
      if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      out.push_back(0xFFFD);
      continue;
    }
    for (; more > 0; --more) {
      if (i >= n || in[i] < low || in[i] > high) break;
      c = (c << 6) | (in[i++] & 0x3F);
      low = 0x80, high = 0xBF;
    }
    if (more > 0) {
      out.push_back(0xFFFD);
      continue;
    }
    AppendUtf16(c, out);
  }
  return out;
}

std::filesystem::path ToPath(std::u16string_view text) {
  std::string utf8 = ToUtf8(text);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::u16string FromPath(const std::filesystem::path& path) {
  std::u8string u8 = path.u8string();
  return FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

}  // namespace tolvik
