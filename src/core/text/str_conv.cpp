/*
 * Converts text in a fixed sequence of passes over one string: widening, kana, narrowing, then
 * case. The width passes share the same tables, read forwards to widen and searched backwards to
 * narrow. Voiced kana change the length on the way, because one full-width character corresponds
 * to a half-width kana plus a separate mark. The length limit is therefore tested on the finished
 * text, and failure is reported as an empty string.
 */
#include "core/text/str_conv.h"

#include <array>

#include "core/text/case_map.h"

namespace tolvik {

namespace {

// Full-width counterparts of the half-width katakana U+FF61..U+FF9F, in order.
constexpr std::array<char16_t, 0x3F> kKanaWide = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

// Half-width hangul U+FFA0..U+FFDC and their compatibility jamo (0 where the block has a gap).
constexpr std::array<char16_t, 0x3D> kHangulWide = {
    0x3164, 0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3138, 0x3139, 0x313A, 0x313B, 0x313C,
    0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3143, 0x3144, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
    0x314A, 0x314B, 0x314C, 0x314D, 0x314E, 0,      0,      0,      0x314F, 0x3150, 0x3151, 0x3152, 0x3153,
    0x3154, 0,      0,      0x3155, 0x3156, 0x3157, 0x3158, 0x3159, 0x315A, 0,      0,      0x315B, 0x315C,
    0x315D, 0x315E, 0x315F, 0x3160, 0,      0,      0x3161, 0x3162, 0x3163};

// Other pairs of the Halfwidth and Fullwidth Forms block: {half-width, full-width}.
constexpr std::array<std::array<char16_t, 2>, 16> kOtherPairs = {{{0x2985, 0xFF5F},
                                                                  {0x2986, 0xFF60},
                                                                  {0x00A2, 0xFFE0},
                                                                  {0x00A3, 0xFFE1},
                                                                  {0x00AC, 0xFFE2},
                                                                  {0x00AF, 0xFFE3},
                                                                  {0x00A6, 0xFFE4},
                                                                  {0x00A5, 0xFFE5},
                                                                  {0x20A9, 0xFFE6},
                                                                  {0xFFE8, 0x2502},
                                                                  {0xFFE9, 0x2190},
                                                                  {0xFFEA, 0x2191},
                                                                  {0xFFEB, 0x2192},
                                                                  {0xFFEC, 0x2193},
                                                                  {0xFFED, 0x25A0},
                                                                  {0xFFEE, 0x25CB}}};

constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;

// The full-width kana that takes a voiced (dakuten) form one code point above it.
bool TakesVoiced(char16_t k) {
  // Holds only for `k` taken from kKanaWide, which lists unvoiced kana: a voiced one such as
  // 0x30AC also lies in the first range. Small tsu (0x30C3) is excluded because the next code
  // point is a kana of its own. The second range goes in threes: plain, voiced, semi-voiced.
  return (k >= 0x30AB && k <= 0x30C8 && k != 0x30C3) || (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0);
}
bool TakesSemiVoiced(char16_t k) {
  return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0;
}

char16_t WideOf(char16_t c) {
  // The space needs its own case: the formula below would give 0xFF00 instead of the ideographic
  // space.
  if (c == 0x20) return 0x3000;
  // "A" (0x41) becomes 0xFF21.
  if (c >= 0x21 && c <= 0x7E) return static_cast<char16_t>(c - 0x21 + 0xFF01);
  if (c >= 0xFF61 && c <= 0xFF9F) return kKanaWide[c - 0xFF61];
  // A gap in the hangul table falls through and the character comes back unchanged.
  if (c >= 0xFFA0 && c <= 0xFFDC && kHangulWide[c - 0xFFA0] != 0) return kHangulWide[c - 0xFFA0];
  for (const auto& p : kOtherPairs)
    if (p[0] == c) return p[1];
  return c;
}

std::u16string ToWide(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t w = WideOf(s[i]);
    // The upper bound leaves out the two marks themselves, so a mark is never the base of another
    // mark. A mark that joins nothing is widened by its own turn of the loop, to 0x309B or 0x309C.
    if (s[i] >= 0xFF61 && s[i] <= 0xFF9D && i + 1 < s.size()) {
      char16_t mark = s[i + 1];
      // The voiced form of 0x30A6 is not the next code point, so it cannot go through TakesVoiced.
      if (mark == kVoicedMark && w == 0x30A6) {  // ｳﾞ -> ヴ
        out.push_back(0x30F4);
        ++i;
        continue;
      }
      // 0xFF76 0xFF9E: the kana widens to 0x30AB, the mark makes it 0x30AC, and the extra step of
      // `i` consumes the mark, so two units become one.
      if (mark == kVoicedMark && TakesVoiced(w)) {
        out.push_back(static_cast<char16_t>(w + 1));
        ++i;
        continue;
      }
      if (mark == kSemiVoicedMark && TakesSemiVoiced(w)) {
        out.push_back(static_cast<char16_t>(w + 2));
        ++i;
        continue;
      }
    }
    out.push_back(w);
  }
  return out;
}

std::u16string ToNarrow(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c == 0x3000) {
      out.push_back(0x20);
    } else if (c >= 0xFF01 && c <= 0xFF5E) {
      out.push_back(static_cast<char16_t>(c - 0xFF01 + 0x21));
    } else {
      // Zero means "not found yet" for `half` and "no mark" for `mark`; each later search runs
      // only while `half` is still zero.
      char16_t half = 0;
      char16_t mark = 0;
      // Runs the kana table backwards, also trying each entry's voiced and semi-voiced forms.
      // 0x30AC matches entry 21 (0x30AB) plus one, giving 0xFF76 followed by 0xFF9E.
      for (size_t k = 0; k < kKanaWide.size() && !half; ++k) {
        char16_t w = kKanaWide[k];
        auto h = static_cast<char16_t>(0xFF61 + k);
        if (w == c) {
          half = h;
        } else if (k + 0xFF61 <= 0xFF9D && TakesVoiced(w) && c == w + 1) {
          half = h, mark = kVoicedMark;
        } else if (TakesSemiVoiced(w) && c == w + 2) {
          half = h, mark = kSemiVoicedMark;
        }
      }
      if (!half && c == 0x30F4) half = 0xFF73, mark = kVoicedMark;  // ヴ -> ｳﾞ
      // Without the test for zero, a U+0000 in the text would match the first gap and come out as
      // 0xFFBF.
      for (size_t k = 0; k < kHangulWide.size() && !half; ++k)
        if (kHangulWide[k] != 0 && kHangulWide[k] == c) half = static_cast<char16_t>(0xFFA0 + k);
      // The second column is the full-width side even where its code is the lower one, as in
      // 0x2502 to 0xFFE8.
      for (const auto& p : kOtherPairs)
        if (!half && p[1] == c) half = p[0];
      // A character without a half-width form, hiragana included, is kept as it is.
      out.push_back(half ? half : c);
      if (mark) out.push_back(mark);
    }
  }
  return out;
}

void ToKatakana(std::u16string& s) {
  // The two blocks run in parallel 0x60 apart: 0x304B becomes 0x30AB. Half-width kana lie outside
  // both and are not touched by either kana map.
  for (char16_t& c : s)
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) c = static_cast<char16_t>(c + 0x60);
}

void ToHiragana(std::u16string& s) {
  // Stops at 0x30F6 because the katakana after it have no hiragana 0x60 below; the prolonged sound
  // mark 0x30FC stays too.
  for (char16_t& c : s)
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) c = static_cast<char16_t>(c - 0x60);
}

}  // namespace

std::u16string StrConv(std::u16string_view text, TConversions conversion) {
  using enum TConversion;
  if (text.empty()) return {};
  // Opposite requests are refused before any pass runs, since otherwise the later pass would
  // silently win. An empty set is no error: the text goes through unchanged, subject to the length
  // limit.
  if ((conversion.Has(UpperCase) && conversion.Has(LowerCase)) || (conversion.Has(Wide) && conversion.Has(Narrow)) ||
      (conversion.Has(Katakana) && conversion.Has(Hiragana)))
    return {};
  // Width first when widening (half-width kana become kana the kana maps know), last when narrowing.
  std::u16string s = conversion.Has(Wide) ? ToWide(text) : std::u16string(text);
  if (conversion.Has(Katakana)) ToKatakana(s);
  if (conversion.Has(Hiragana)) ToHiragana(s);
  // Must follow the kana maps: with Katakana and Narrow, 0x304B first becomes 0x30AB and only then
  // has a half-width form, 0xFF76.
  if (conversion.Has(Narrow)) s = ToNarrow(s);
  if (conversion.Has(UpperCase)) ToUpperCase(s);
  if (conversion.Has(LowerCase)) ToLowerCase(s);
  // Measures the result, not the input: 600 voiced katakana narrow to 1200 units and fail, while
  // 2000 units of half-width kana with voiced marks widen to 1000 and pass.
  if (s.size() > kStrConvLimit) return {};
  return s;
}

}  // namespace tolvik
