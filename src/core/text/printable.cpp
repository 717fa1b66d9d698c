/*
 * Copies the text unit by unit, keeping whole surrogate pairs and spelling out the characters a
 * message cannot carry.
 */
#include "core/text/printable.h"

namespace tolvik {

namespace {

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendEscape(std::u16string& out, char16_t c) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u"<U+";
  // Takes the four hex digits from the top down, so U+000A gives "<U+000A>".
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  out += u'>';
}

}  // namespace

std::u16string Printable(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Pairs must be tested first, since the next branch escapes every surrogate it sees.
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      out += c;
      out += text[++i];
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || IsHigh(c) || IsLow(c)) {
      AppendEscape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tolvik
