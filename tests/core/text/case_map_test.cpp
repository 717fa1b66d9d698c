/*
 * Tests upper and lower case mapping, first for single code points and then for UTF-16 text
 * changed in place. The mapping is one character to one character, so text keeps its length; a
 * character without such a partner stays as it is.
 */
#include "core/text/case_map.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(CaseMap, SimpleMappingsOfEveryKind) {
  struct Case {
    char32_t c, upper, lower;
  };
  const Case cases[] = {
      {U'a', U'A', U'a'},          {U'Z', U'Z', U'z'},          {U'ａ', U'Ａ', U'ａ'},
      {U'Ω', U'Ω', U'ω'},          {U'ß', U'ß', U'ß'},        // no one-character capital
      {0x0101, 0x0100, 0x0101},    {0x0100, 0x0100, 0x0101},  // alternating pairs
      {0x01C5, 0x01C4, 0x01C6},                               // title-case Dž
      {U'ς', U'Σ', U'ς'},          {U'ſ', U'S', U'ſ'},          {0x0130, 0x0130, U'i'},
      {0x212A, 0x212A, U'k'},                                    // İ, Kelvin sign
      {0x10428, 0x10400, 0x10428}, {0x10400, 0x10400, 0x10428},  // Deseret, beyond the BMP
      {U'あ', U'あ', U'あ'},       {U'1', U'1', U'1'},          {0x10FFFF, 0x10FFFF, 0x10FFFF},
  };
  for (const auto& [c, upper, lower] : cases) {
    EXPECT_EQ(ToUpperCase(c), upper) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(ToLowerCase(c), lower) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(CaseMap, TextMapsPairsAsOneCodePointAndKeepsLoneSurrogates) {
  std::u16string text = u"a\U00010428ｂ";
  text += char16_t(0xD800);
  text += u"ß";
  std::u16string expected = u"A\U00010400Ｂ";
  expected += char16_t(0xD800);
  expected += u"ß";
  ToUpperCase(text);
  EXPECT_EQ(text, expected);
  ToLowerCase(text);
  // Four units cover "a", the pair (two units) and the full-width letter.
  EXPECT_EQ(text.substr(0, 4), u"a\U00010428ｂ");
}

}  // namespace
}  // namespace tolvik
