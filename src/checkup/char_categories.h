#pragma once
// Character classes of a text, as the field checks ask for them.

#include <string>
#include <string_view>

namespace tolvik::checkup {

enum CategoryFlag : unsigned {
  HasHalfAlpha = 1u << 0,     // A-Z, a-z
  HasHalfDigit = 1u << 1,     // 0-9
  HasFullAlphaNum = 1u << 2,  // full-width digits and letters
  HasHalfOther = 1u << 3,     // the other printable ASCII, half-width katakana and punctuation
  HasFullOther = 1u << 4,     // everything else: kanji, kana, full-width symbols, U+3000, controls
};

// The classes present in `text`, one flag per class, each code unit in the first class it matches.
unsigned CategoryFlags(std::u16string_view text);
// The same for ASCII bytes, whose characters they are.
unsigned CategoryFlags(std::string_view ascii);

// The labels of the classes present, in class order, joined by ", ". With labelKind = 1 the coarse
// labels "半角" and "全角" (so a letter and a digit give "半角, 半角").
std::u16string GetStringCategories(std::u16string_view text, int labelKind);

// What the checks ask: does the coarse label list hold "半角" / "全角"?
inline bool HasHalfWidth(unsigned flags) {
  return (flags & (HasHalfAlpha | HasHalfDigit | HasHalfOther)) != 0;
}
inline bool HasFullWidth(unsigned flags) {
  return (flags & (HasFullAlphaNum | HasFullOther)) != 0;
}

}  // namespace tolvik::checkup
