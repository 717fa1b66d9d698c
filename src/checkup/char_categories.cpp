/*
 * Puts each UTF-16 code unit into one of five classes and ORs the flags together, so the result
 * tells which classes occur, but not where or how often. GetStringCategories turns the flags into
 * text by walking kLabels, whose order fixes the label order.
 */
#include "checkup/char_categories.h"

namespace tolvik::checkup {

namespace {

unsigned FlagOf(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return HasHalfAlpha;
  if (c >= u'0' && c <= u'9') return HasHalfDigit;
  if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
    return HasFullAlphaNum;
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F)) return HasHalfOther;
  return HasFullOther;
}

struct Label {
  unsigned flag;
  std::u16string_view coarse;
  std::u16string_view detailed;
};

constexpr Label kLabels[] = {
    {HasHalfAlpha, u"半角", u"半角英字"},
    {HasHalfDigit, u"半角", u"半角数字"},
    {HasFullAlphaNum, u"全角", u"全角英数字"},
    {HasHalfOther, u"半角", u"半角記号/半角カナ"},
    {HasFullOther, u"全角", u"漢字・全角カナ・全角記号"},
};

}  // namespace

unsigned CategoryFlags(std::u16string_view text) {
  unsigned flags = 0;
  for (char16_t c : text) flags |= FlagOf(c);
  return flags;
}

unsigned CategoryFlags(std::string_view ascii) {
  unsigned flags = 0;
  // Going through unsigned char prevents sign extension where char is signed: byte 0x80 becomes
  // 0x0080, not 0xFF80, which would count as half-width katakana.
  for (char c : ascii) flags |= FlagOf(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return flags;
}

std::u16string GetStringCategories(std::u16string_view text, int labelKind) {
  unsigned flags = CategoryFlags(text);
  std::u16string out;
  for (const auto& label : kLabels) {
    if (!(flags & label.flag)) continue;
    if (!out.empty()) out += u", ";
    out += labelKind == 1 ? label.coarse : label.detailed;
  }
  return out;
}

}  // namespace tolvik::checkup
