/*
 * Tests the small text helpers: trimming, strict number parsing, era dates, ASCII-only case
 * folding, file name suffixes and the text shown for an exception. Most tests walk a table of
 * inputs and expected results. The parsers report bad input as an empty optional, while IFGetHzk25
 * answers some bad input with an empty string and some with an Error.
 */
#include "core/text/text.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/records/era_date.h"
#include "core/text/utf.h"

namespace tolvik {
namespace {

TEST(Trim, RemovesCodesUpTo32ButNotTheFullWidthSpace) {
  // The trailing \x01 goes as well: the rule is the code, not whether the character is a blank.
  EXPECT_EQ(Trim(u" \t\r\n a b \x01"), u"a b");
  EXPECT_EQ(Trim(u"\u3000x\u3000"), u"\u3000x\u3000");
  EXPECT_EQ(Trim(u"   "), u"");
  EXPECT_EQ(TrimLeft(u"  a "), u"a ");
  EXPECT_EQ(TrimRight(u"  a "), u"  a");
  // 81 40 is the full-width space in CP932 and stays, as it does in UTF-16. The last character
  // ends in 5C, which is also the backslash.
  EXPECT_EQ(TrimBytes(std::string_view("\t \x81\x40x\x95\x5C \r", 9)), "\x81\x40x\x95\x5C");  // bytes stay whole
}

TEST(Numbers, WholeNumbersAreSigned32BitDecimal) {
  // The whole text must be the number: a blank, a decimal point or a full-width digit (U+FF11)
  // makes it invalid. 2147483648 is one past the largest value and is refused, not wrapped.
  const std::pair<std::u16string, std::optional<int32_t>> cases[] = {
      {u"0", 0},
      {u"-5", -5},
      {u"+7", 7},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", std::nullopt},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u" 1", std::nullopt},
      {u"1.0", std::nullopt},
      {u"\uFF11", std::nullopt},
      {u"0x10", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInt32(text), value) << std::string(text.begin(), text.end());
  EXPECT_EQ(ReadIntDef(u"abc", 5), 5);
  EXPECT_EQ(ReadIntDef(u"12", 5), 12);
}

TEST(Numbers, Int64CoversTenDigitPatientNumbers) {
  EXPECT_EQ(ParseInt64(u"9999999999"), 9999999999LL);
  EXPECT_EQ(ParseInt64(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInt64(u"9223372036854775808"), std::nullopt);
}

TEST(Numbers, DecimalNumbersUseADotInEveryLocale) {
  // A digit is needed after the dot but not before it: "-.5" is a number, "1." is not. Too large a
  // number is refused, while one too small to hold, 1e-999, becomes 0.
  const std::pair<std::u16string, std::optional<double>> cases[] = {
      {u"6.25", 6.25},           {u"-.5", -0.5},         {u"+3", 3.0},
      {u"1e3", 1000.0},          {u"2.5E-1", 0.25},      {u"1.", std::nullopt},
      {u".", std::nullopt},      {u"1,5", std::nullopt}, {u"e5", std::nullopt},
      {u"1e", std::nullopt},     {u"ND", std::nullopt},  {u"", std::nullopt},
      {u"NaN", std::nullopt},    {u"inf", std::nullopt}, {u"1e999", std::nullopt},
      {u"-1e999", std::nullopt}, {u"1e-999", 0.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumber(text), value) << std::string(text.begin(), text.end());
}

TEST(IFGetHzk25, EraDatesBecomeWesternDates) {
  // The first two of six digits are the era year, and 2018 is added: 07 gives 2025, 00 gives 2018.
  // Month and day are copied unchecked, so 071399 gives 20251399. All zeros or another length
  // gives an empty text.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"000000", u""},         {u"001231", u"20181231"}, {u"0101011", u""}, {u"010101", u"20190101"},
      {u"070415", u"20250415"}, {u"071399", u"20251399"}, {u"", u""},
  };
  for (const auto& [era, western] : cases) EXPECT_EQ(IFGetHzk25(era), western);
  EXPECT_THROW(IFGetHzk25(u"ab0101"), Error);
}

TEST(AsciiCase, OneFoldForLettersAToZOnly) {
  const std::tuple<std::u16string, std::u16string, bool> cases[] = {
      {u"g_ff1_x.TXT", u"G_FF1_X.txt", true},
      {u"ａｂｃ", u"ＡＢＣ", false},  // full-width letters keep their case
      {u"é", u"É", false},
      {u"[`{", u"[`{", true},  // the neighbours of the letters do not move
      {u"abc", u"abcd", false},
  };
  for (const auto& [a, b, equal] : cases) {
    EXPECT_EQ(EqualsAsciiNoCase(a, b), equal) << ToUtf8(a);
    EXPECT_EQ(EqualsAsciiNoCase(ToUtf8(a), ToUtf8(b)), equal) << ToUtf8(a);
    // AsciiUpper must agree with the comparison, so that upper-cased texts can be compared in its
    // place.
    EXPECT_EQ(AsciiUpper(a) == AsciiUpper(b), equal) << ToUtf8(a);
  }
  EXPECT_EQ(AsciiUpper(u"io_0001ｘ"), u"IO_0001ｘ");
}

TEST(InsertBeforeExtension, GoesBeforeTheLastDotOrAtTheEnd) {
  // A dot at the very start begins no extension: ".profile" gets its suffix at the end.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"data.csv", u"dataR.csv"},
      {u"a.b.txt", u"a.bR.txt"},
      {u"noext", u"noextR"},
      {u".profile", u".profileR"},
      {u"", u"R"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(InsertBeforeExtension(name, u"R"), expected);
}

TEST(ErrorText, TheProgramsOwnTextOrWhatAsUtf8) {
  EXPECT_EQ(ErrorText(Error(u"ファイルを開けません：x")), u"ファイルを開けません：x");
  EXPECT_EQ(ErrorText(std::runtime_error("\xE5\xB9\xB4 bad")), u"年 bad");
  // The wording of bad_alloc differs between standard libraries, so it is compared with itself.
  EXPECT_EQ(ErrorText(std::bad_alloc()), FromUtf8(std::bad_alloc().what()));
}

}  // namespace
}  // namespace tolvik
