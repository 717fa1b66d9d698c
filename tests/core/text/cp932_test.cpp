#include "core/text/cp932.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(Cp932, EncodesJapaneseAndAsciiAsWindowsDoes) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a", "a"},         {u"１２３４５", "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54"},
      {u"ｾ", "\xBE"},      {u"テスト社", "\x83\x65\x83\x58\x83\x67\x8E\xD0"},
      {u"～", "\x81\x60"},  // U+FF5E, the character CP932 itself has
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(EncodeCp932(text), bytes);
}

TEST(Cp932, UnicodeLookAlikesGetTheWindowsBytes) {
  const std::pair<char16_t, std::string> cases[] = {
      {0x301C, "\x81\x60"}, {0x2014, "\x81\x5C"}, {0x2016, "\x81\x61"}, {0x2212, "\x81\x7C"},
      {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00AC, "\x81\xCA"}, {0x00A5, "\x5C"},
  };
  for (const auto& [c, bytes] : cases) EXPECT_EQ(EncodeCp932(std::u16string(1, c)), bytes) << std::hex << int(c);
}

TEST(Cp932, WhatCp932CannotHoldBecomesWindowsBestFitOrAQuestionMark) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a\u00E9b", "aeb"},                   // é, as Windows writes it
      {u"\u00C0\u00A9\u00DF", "Acs"},         // À © ß
      {u"\u00B5\u00AB", "\x83\xCA\x81\xE1"},  // µ as μ, « as ≪
      {u"\u3094", "\x83\x94"},                // hiragana vu as katakana ヴ
      {u"\u00A6", "|"},                       // broken bar: Windows' choice, not the full-width ￤
      {u"\u4FE0\u525D", "??"},                // kanji variants that CP932 lacks stay unwritten
      {u"\u203E\uF86F", "??"},
      {u"\U0001F600", "?"},  // one character, one "?"
      {u"\uAC00", "?"},      // hangul
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(EncodeCp932(text), bytes);
}

TEST(Cp932, ByteEightyAndThePrivateUseSingleBytesFollowWindows) {
  EXPECT_EQ(DecodeCp932("\x80"), u"\u0080");
  EXPECT_EQ(EncodeCp932(u"\u0080"), "\x80");
  // Windows writes these private-use characters as single bytes but does not read the bytes back.
  EXPECT_EQ(EncodeCp932(u"\uF8F0\uF8F1\uF8F2\uF8F3"), "\xA0\xFD\xFE\xFF");
  EXPECT_EQ(DecodeCp932("\xA0\xFD\xFE\xFF"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Cp932, NoCharacterBeyondAsciiBecomesAControlByte) {
  for (unsigned u = 0x80; u < 0x10000; ++u) {
    std::string bytes = EncodeCp932(std::u16string(1, static_cast<char16_t>(u)));
    ASSERT_FALSE(bytes.size() == 1 && (static_cast<unsigned char>(bytes[0]) < 0x20 || bytes[0] == 0x7F))
        << std::hex << u;
  }
}

TEST(Cp932, DecodesExtensionsAndMarksInvalidBytes) {
  EXPECT_EQ(DecodeCp932("\x87\x40"), u"①");       // NEC row 13
  EXPECT_EQ(DecodeCp932("\xED\x40"), u"\u7E8A");  // NEC-selected IBM extension
  EXPECT_EQ(DecodeCp932("\xFA\x5C"), u"\u7E8A");  // the IBM code of the same character
  EXPECT_EQ(DecodeCp932("\xBE\xDE"), u"ｾﾞ");
  EXPECT_EQ(DecodeCp932("a\x81"), u"a\uFFFD");  // a lone lead byte at the end
  EXPECT_EQ(DecodeCp932("\xA0z"), u"\uFFFDz");
  EXPECT_EQ(DecodeCp932(std::string("\x1A", 1)), u"\x1A");
}

TEST(Cp932, ControlBytesStayThemselvesBesideJapanese) {
  // The converter's IBM-derived table swaps 1A, 1C and 7F; files written on Windows do not.
  const std::string bytes = std::string("\x82\xA0\x1A\x1C\x7F\x81", 6);
  EXPECT_EQ(DecodeCp932(bytes), std::u16string(u"\u3042\x1A\x1C\x7F\uFFFD"));
  EXPECT_EQ(EncodeCp932(u"\u3042\x1A\x1C\x7F"), std::string("\x82\xA0\x1A\x1C\x7F", 5));
  EXPECT_EQ(DecodeCp932("\x81\x20\x81\x7F"), u"\uFFFD \uFFFD\x7F");  // a second byte that cannot be one
}

TEST(Cp932, DecodeThenEncodeKeepsOrdinaryText) {
  const std::string bytes = "IR,1,13,1,0123456,,\x83\x65\x83\x58\x83\x67,50712,00,012-345";
  EXPECT_EQ(EncodeCp932(DecodeCp932(bytes)), bytes);
}

TEST(Utf16, DecodesBothByteOrders) {
  EXPECT_EQ(DecodeUtf16(std::string("A\0\x42\x30", 4), false), u"Aあ");
  EXPECT_EQ(DecodeUtf16(std::string("\0A\x30\x42", 4), true), u"Aあ");
}

}  // namespace
}  // namespace tolvik
