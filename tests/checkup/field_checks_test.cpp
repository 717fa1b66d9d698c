/*
 * Pins down which strings the field checks let through, for ChkStd by field index and for
 * ChkStdNew by column. Both hand back a passing value and turn a refused one into an empty string,
 * so a caller cannot tell a refused value from one that was empty. The two numberings are
 * separate: 20 takes the digits 0 to 2 in ChkStd but 1 to 5 in ChkStdNew. Tables of rules are run
 * through loops that try values on both sides of each limit, and the last tests cover the smaller
 * helpers and the character labels.
 */
#include "checkup/field_checks.h"

#include <gtest/gtest.h>

#include <vector>

#include "checkup/char_categories.h"

namespace tolvik::checkup {
namespace {

// The count is unsigned and callers pass n - 1 or n - 3, so lengths in the tables must not fall
// below what is subtracted; a wrapped count would loop almost without end.
std::u16string Repeat(std::u16string_view unit, size_t n) {
  std::u16string out;
  for (size_t i = 0; i < n; ++i) out += unit;
  return out;
}

// Every one-digit field: exactly the listed digits pass, and nothing longer or wider does.
TEST(ChkStd, OneDigitFieldsTakeOnlyTheirDigits) {
  const std::pair<int, std::u16string_view> fields[] = {
      {8, u"012"},       {11, u"012345"}, {12, u"0123456789"}, {13, u"012345"},    {19, u"01239"}, {20, u"012"},
      {23, u"01239"},    {24, u"019"},    {25, u"019"},        {26, u"019"},       {27, u"01"},    {29, u"012345"},
      {30, u"0123"},     {33, u"019"},    {34, u"01"},         {36, u"01234"},     {38, u"019"},   {39, u"012349"},
      {41, u"019"},      {42, u"129"},    {44, u"01239"},      {46, u"019"},       {48, u"019"},   {50, u"019"},
      {54, u"01234567"}, {55, u"01"},     {62, u"01"},         {63, u"012345679"}, {64, u"012"},   {66, u"019"},
      {67, u"019"},      {69, u"01"},
  };
  for (const auto& [idx, allowed] : fields) {
    // All ten digits are tried, so a digit let in by mistake fails the test just as a missing one
    // does. For field 24, 1 comes back as 1 and 2 comes back empty.
    for (char16_t d = u'0'; d <= u'9'; ++d) {
      std::u16string v(1, d);
      bool pass = allowed.find(d) != std::u16string_view::npos;
      EXPECT_EQ(ChkStd(v, idx), pass ? v : u"") << "field " << idx << " digit " << char(d);
    }
    // The first listed digit is used rather than a fixed 0, because field 42 takes 1, 2 and 9 but
    // not 0.
    std::u16string spaced = u" " + std::u16string(1, allowed[0]) + u" ";
    EXPECT_EQ(ChkStd(spaced, idx), spaced) << idx;  // tested trimmed, written as read
    EXPECT_EQ(ChkStd(u"00", idx), u"") << idx;
    EXPECT_EQ(ChkStd(u"\uFF10", idx), u"") << idx;  // full-width zero
    EXPECT_EQ(ChkStd(u"a", idx), u"") << idx;
  }
}

// Every length field: the boundary length passes, one more (or one less for "exactly") does not.
TEST(ChkStd, LengthFieldsCountTrimmedCodeUnits) {
  // With exact set, n is the one length that passes; otherwise it is the longest.
  struct Case {
    int idx;
    bool exact;
    size_t n;
    std::u16string_view unit;  // a character the field's class rule lets through
  };
  const Case cases[] = {
      {0, false, 10, u"1"},   {1, false, 20, u"あ"},  {5, true, 7, u"1"},     {6, true, 3, u"1"},
      {14, true, 8, u"1"},    {16, false, 7, u"1"},   {17, true, 4, u"1"},    {18, false, 40, u"漢"},
      {21, true, 6, u"1"},    {28, true, 6, u"1"},    {35, true, 6, u"1"},    {40, true, 6, u"1"},
      {43, true, 6, u"1"},    {45, true, 6, u"1"},    {51, true, 6, u"1"},    {53, true, 6, u"1"},
      {57, false, 7, u"1"},   {58, true, 4, u"1"},    {59, false, 40, u"漢"}, {72, true, 4, u"1"},
      {73, false, 40, u"漢"}, {80, true, 8, u"1"},    {82, false, 18, u"1"},  {85, false, 7, u"A"},
      {86, true, 4, u"1"},    {87, false, 40, u"漢"}, {138, true, 8, u"1"},
  };
  for (const auto& c : cases) {
    std::u16string fits = Repeat(c.unit, c.n);
    EXPECT_EQ(ChkStd(fits, c.idx), fits) << c.idx;
    // Blanks around the value do not count; a name field refuses the half-width space itself.
    const bool halfRefused = c.unit == u"あ" || c.unit == u"漢";
    // Field 14 shows the trimming: eight digits and two blanks make ten units, yet the value
    // passes as eight and keeps its blanks. For the name fields the blanks themselves cause the
    // refusal, not the length.
    EXPECT_EQ(ChkStd(u" " + fits + u" ", c.idx), halfRefused ? u"" : u" " + fits + u" ") << c.idx;
    EXPECT_EQ(ChkStd(Repeat(c.unit, c.n + 1), c.idx), u"") << c.idx;
    // A shorter value is within the limit of a maximum-length field, so only exact fields must
    // refuse it.
    if (c.exact) {
      EXPECT_EQ(ChkStd(Repeat(c.unit, c.n - 1), c.idx), u"") << c.idx;
    }
  }
}

// Covers rules that a digit list or a length cannot express: number ranges, rewriting, character
// classes and patterns by position. Indexes without a rule, such as 9, 83, 141 and even -1, return
// the text as it came instead of failing.
TEST(ChkStd, ValueAndClassRules) {
  struct Case {
    int idx;
    std::u16string in;
    std::u16string out;
  };
  // Field 3 adds day 01 to a six-digit month, so 202405 becomes 20240501, and leaves 2024-05
  // alone. Fields 7, 22 and 52 are rewritten with one decimal. 60.25 and 7.25 are exact in binary
  // and must give 60.3 and 7.3, where rounding halves to even would give 60.2 and 7.2. Field 31
  // takes 300 but not 301, and refuses a decimal.
  const Case cases[] = {
      {3, u"202405", u"20240501"},
      {3, u" 202405 ", u"20240501"},
      {3, u"20240515", u"20240515"},
      {3, u"2024-05", u"2024-05"},
      {6, u"165", u"165"},
      {6, u"165.5", u""},
      {6, u"99", u""},
      {7, u"60", u"60.0"},
      {7, u"0", u""},
      {7, u"abc", u""},
      {7, u"250", u"250.0"},
      {7, u"60.25", u"60.3"},
      {22, u"5.8", u"5.8"},
      {22, u"6", u"6.0"},
      {22, u"25", u""},
      {22, u"-1", u""},
      {22, u"0", u""},
      {22, u"20", u"20.0"},
      {52, u"abc", u""},
      {52, u"7.25", u"7.3"},
      {31, u"120", u"120"},
      {31, u"301", u""},
      {31, u"300", u"300"},
      {31, u"-5", u""},
      {31, u"120.5", u""},
      {31, u" 120", u" 120"},
      {32, u"abc", u""},
      {37, u"301", u""},
      {37, u"0", u"0"},
      {79, u"10", u"10"},
      {79, u"11", u""},
      {1, u"山田 太郎", u""},
      {1, u"山田1", u""},
      {1, u"山田\u3000太郎", u"山田\u3000太郎"},
      {1, u"ﾔﾏﾀﾞ", u""},
      {18, u"A病", u""},
      {56, u"I10", u"I10"},
      {56, u"Ｉ10", u""},
      {56, u"I10あ", u""},
      {74, u"T1", u"T1"},
      {75, u"Ｔ", u""},
      {76, u"N0 ", u"N0 "},
      {85, u"8840", u"8840"},
      {85, u"８８４０", u""},
      {86, u"１２３４", u""},
      {60, u"0101010101010", u"0101010101010"},
      {60, u"010101010101", u""},
      {60, u"0101010101012", u""},
      {61, u"0123901239", u"0123901239"},
      {61, u"0123401239", u""},
      {65, u"01234", u"01234"},
      {65, u"6969", u""},
      {65, u"0123456", u"0123456"},
      {65, u"01237", u""},
      {65, u"01239xy", u"01239xy"},
      {65, u"012390xy", u""},
      {68, u"01010", u"01010"},
      {68, u"0101", u""},
      {68, u"01012", u""},
      {140, u"01010101010101", u"01010101010101"},
      {140, u"0101010101010", u""},
      {140, u"01010101010102", u""},
      {78, u"8", u"8"},
      {78, u"9", u""},
      {78, u"80", u""},
      {78, u"10", u"10"},
      {78, u"A", u""},
      {9, u" any text ", u" any text "},
      {83, u"x", u"x"},
      {141, u"x", u"x"},
      {-1, u"x", u"x"},
      {0, u"", u""},
      {12, u"\uFF19", u""},
      {34, u"2", u""},
      {34, u"1", u"1"},
  };
  // Some rows only make sense together. Field 78 takes 8 and 10 but not 9 or 80, so neither a
  // range nor a first-digit test would do. In field 65 letters pass in the sixth and seventh
  // places, as in 01239xy, but eight characters fail, and so does a 7 in the fifth place.
  for (const auto& c : cases) EXPECT_EQ(ChkStd(c.in, c.idx), c.out) << "field " << c.idx;
}

TEST(ChkStdNew, ColumnRules) {
  // Columns that share a digit list are grouped, so a changed rule for one of them means moving it
  // to another row.
  const std::pair<std::vector<int>, std::u16string_view> singles[] = {
      {{11}, u"012345"},
      {{12}, u"0123456789"},
      {{20}, u"12345"},
      {{26, 44}, u"01239"},
      {{27, 33, 36, 55, 62}, u"01"},
      {{32, 35, 48, 66, 67}, u"019"},
      {{39}, u"012349"},
      {{42}, u"129"},
      {{53}, u"01234567"},
      {{64}, u"012"},
  };
  for (const auto& [columns, allowed] : singles)
    for (int col : columns) {
      for (char16_t d = u'0'; d <= u'9'; ++d) {
        std::u16string v(1, d);
        bool pass = allowed.find(d) != std::u16string_view::npos;
        EXPECT_EQ(ChkStdNew(v, col), pass ? v : u"") << "column " << col << " digit " << char(d);
      }
      // Every list above contains 1, so 11 can fail only because it is too long.
      EXPECT_EQ(ChkStdNew(u"11", col), u"") << col;
    }
  const std::pair<std::vector<int>, size_t> digits[] = {
      {{2, 21, 80}, 8}, {{3, 23, 57}, 7}, {{25, 59}, 4}, {{52, 96, 98}, 6}};
  for (const auto& [columns, n] : digits)
    for (int col : columns) {
      // The blank makes the value one unit longer than n, so it passes only if the length is taken
      // after trimming. The blank is still there in the result.
      EXPECT_EQ(ChkStdNew(u" " + Repeat(u"9", n), col), u" " + Repeat(u"9", n)) << col;
      EXPECT_EQ(ChkStdNew(Repeat(u"9", n - 1), col), u"") << col;
      EXPECT_EQ(ChkStdNew(Repeat(u"9", n + 1), col), u"") << col;
      // The length is right here and only the last character is not a digit, which separates the
      // digit test from the length test.
      EXPECT_EQ(ChkStdNew(Repeat(u"9", n - 1) + u"a", col), u"") << col;
    }
  struct Fixed {
    std::vector<int> columns;
    size_t n;
    std::u16string_view allowed;
  };
  const Fixed fixed[] = {{{60}, 13, u"01"},       {{61, 81}, 10, u"01239"}, {{68}, 5, u"01"},
                         {{82}, 18, u"12345679"}, {{83}, 14, u"01"},        {{99}, 7, u"01"}};
  for (const auto& f : fixed)
    for (int col : f.columns) {
      for (char16_t d = u'0'; d <= u'9'; ++d) {
        // The value is filled with the first allowed digit and only its last place varies, so a
        // refusal is due to that one digit. For column 82, seventeen 1s followed by 8 must fail,
        // while the same followed by 9 passes.
        std::u16string v = Repeat(f.allowed.substr(0, 1), f.n - 1) + d;
        bool pass = f.allowed.find(d) != std::u16string_view::npos;
        EXPECT_EQ(ChkStdNew(v, col), pass ? v : u"") << "column " << col << " digit " << char(d);
      }
      EXPECT_EQ(ChkStdNew(Repeat(f.allowed.substr(0, 1), f.n + 1), col), u"") << col;
    }
  // These columns have a maximum length alone: 20 units for column 1, 40 for columns 22 and 56.
  for (int col : {1, 22, 56}) {
    size_t n = col == 1 ? 20 : 40;
    EXPECT_EQ(ChkStdNew(Repeat(u"名", n), col), Repeat(u"名", n)) << col;
    // Half-width letters, a space and a digit pass here, whereas field 1 of ChkStd refuses a
    // half-width space or digit in a name.
    EXPECT_EQ(ChkStdNew(u"A 1" + Repeat(u"x", n - 3), col), u"A 1" + Repeat(u"x", n - 3)) << col;  // no class test
    EXPECT_EQ(ChkStdNew(Repeat(u"名", n + 1), col), u"") << col;
  }
  EXPECT_EQ(ChkStdNew(u"20240501", 2), u"20240501");
  EXPECT_EQ(ChkStdNew(u"2024051", 2), u"");
  // These columns have no rule, so the full-width letter, the comma and the outer blanks all come
  // back untouched.
  for (int col : {0, 24, 58, 89, 90, 97}) EXPECT_EQ(ChkStdNew(u" Ｘ,y ", col), u" Ｘ,y ") << col;
}

TEST(SubChecks, DigitsSingleAndFixed) {
  EXPECT_TRUE(IsDigits(u"0123456789"));
  EXPECT_FALSE(IsDigits(u""));
  // The helpers do not trim, so a caller that wants to ignore blanks has to remove them first. An
  // empty string is not a number either.
  EXPECT_FALSE(IsDigits(u"12 "));
  EXPECT_FALSE(IsDigits(u"１"));
  EXPECT_TRUE(Single1(u"9", u"019"));
  EXPECT_FALSE(Single1(u"99", u"019"));
  EXPECT_FALSE(Single1(u"", u"019"));
  EXPECT_TRUE(FixedDigits(u"0110", 4, u"01"));
  EXPECT_FALSE(FixedDigits(u"0112", 4, u"01"));
  // The length must match exactly: three allowed digits are not enough where four are asked for.
  EXPECT_FALSE(FixedDigits(u"011", 4, u"01"));
}

TEST(GetStringCategories, LabelsInClassOrder) {
  EXPECT_EQ(GetStringCategories(u"A1ｱあ", 0), u"半角英字, 半角数字, 半角記号/半角カナ, 漢字・全角カナ・全角記号");
  // Mode 1 gives one label per character in text order and keeps repeats, so four characters give
  // four labels.
  EXPECT_EQ(GetStringCategories(u"A1ｱあ", 1), u"半角, 半角, 半角, 全角");
  // The text starts with あ but its label comes last: the order follows the classes, not the text.
  EXPECT_EQ(GetStringCategories(u"あＡ1z", 2), u"半角英字, 半角数字, 全角英数字, 漢字・全角カナ・全角記号");
  EXPECT_EQ(GetStringCategories(u"", 1), u"");
  // These characters sit at the edges of the classes. ~ is the last printable ASCII character and
  // U+FF9F the last half-width kana, while U+FF0F and U+FF60 lie just below the full-width digits
  // and the half-width kana block. The last label catches whatever fits no other class, so a tab
  // and U+007F get it although they are not full-width.
  const std::pair<std::u16string, std::u16string> single[] = {
      {u"Z", u"半角英字"},
      {u"9", u"半角数字"},
      {u"\uFF5A", u"全角英数字"},
      {u"~", u"半角記号/半角カナ"},
      {u"\uFF9F", u"半角記号/半角カナ"},
      {u"\u3000", u"漢字・全角カナ・全角記号"},
      {u"\x7F", u"漢字・全角カナ・全角記号"},
      {u"\t", u"漢字・全角カナ・全角記号"},
      {u"\uFF0F", u"漢字・全角カナ・全角記号"},
      {u"\uFF60", u"漢字・全角カナ・全角記号"},
  };
  for (const auto& [text, label] : single) EXPECT_EQ(GetStringCategories(text, 0), label);
}

}  // namespace
}  // namespace tolvik::checkup
