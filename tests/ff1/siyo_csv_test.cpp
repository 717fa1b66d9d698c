/*
 * Checks how a CP932 specification CSV becomes two tables: the header text of columns 0 to 88, and
 * a map from a code and a payload number to a column. The tests climb from splitting one line,
 * through reading an index such as [12], to whole files in memory and on disk. The title line has
 * to name three columns, or parsing throws an Error; a data line without a usable index is passed
 * over silently.
 */
#include "ff1/siyo_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik::ff1 {
namespace {

using ::testing::ElementsAreArray;
using tolvik::test::Sjis;

constexpr char16_t kTitleError[] = u"仕様CSVの1行目に「ヘッダー名/コード/ペイロード番号」が見つかりません。";

// Within quotes a comma belongs to the field and a doubled quote gives one quote; a quote left
// open runs to the end of the line. An empty line still gives one empty field, and a closing comma
// adds one.
TEST(ParseCSV, QuotesGroupCommasAndAreDropped) {
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"", {u""}},
      {u"a,b,", {u"a", u"b", u""}},
      {u"\"x,y\",z", {u"x,y", u"z"}},
      {u"\"a\"\"b\"", {u"a\"b"}},
      {u"ab\"c,d\"e,f", {u"abc,de", u"f"}},  // a quote flips anywhere in a field
      {u"\"\",x", {u"", u"x"}},
      {u"a\"\"b", {u"ab"}},  // outside quotes two quotes just flip twice
      {u"\"open,never closed", {u"open,never closed"}},
      {u" a , b ", {u" a ", u" b "}},
  };
  for (const auto& [line, fields] : cases) {
    EXPECT_THAT(ParseCSV(line), ElementsAreArray(fields)) << ToUtf8(line);
    // The byte overload has to split the UTF-8 form of the line at the same places.
    std::vector<std::string> bytes;
    for (const auto& f : fields) bytes.push_back(ToUtf8(f));
    EXPECT_THAT(ParseCSV(std::string_view(ToUtf8(line))), ElementsAreArray(bytes));
  }
}

// The result -1 means that no index was found, so [-1] looks the same as a failure. The range is
// not checked here: [89] gives 89, and ParseSpecCSV drops it. In [[3] the text between the
// brackets is "[3", which is no number.
TEST(ExtractIndexFromBracket, NumberBetweenFirstOpeningAndFirstClosingBracket) {
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"[12]", 12}, {u"[ 7 ] Name", 7}, {u"x[3]y", 3}, {u"[89]", 89},  {u"[-1]", -1}, {u"[+4]", 4},
      {u"]5[", -1},  {u"[]", -1},        {u"[x]", -1},  {u"[5", -1},    {u"5]", -1},   {u"[[3]", -1},
      {u"[3]]", 3},  {u"[2][3]", 2},     {u"", -1},     {u"[1.5]", -1},
  };
  for (const auto& [text, index] : cases) EXPECT_EQ(ExtractIndexFromBracket(text), index) << ToUtf8(text);
}

std::u16string SpecError(const std::string& bytes) {
  ColumnHeaders headers;
  CodePayloadMap map;
  try {
    ParseSpecCSV(bytes, headers, map);
  } catch (const Error& e) {
    return e.text();
  }
  return u"(no error)";
}

TEST(ParseSpecCSV, FailsOnAnEmptyFileOrMissingTitles) {
  EXPECT_EQ(SpecError(""), u"仕様CSVが空です。");
  // A title has to match as a whole, so ヘッダー名 and ペイロード are refused. A file with just a line end
  // is not empty and fails on its titles instead.
  const std::string cases[] = {
      "\r\n",
      Sjis(u"ヘッダー名称,コード,ペイロード\r\n[1],A,1"),
      Sjis(u"ヘッダー名,コード,ペイロード番号"),
      Sjis(u"ヘッダー名称,ペイロード番号"),
      ToUtf8(u"ヘッダー名称,コード,ペイロード番号"),  // saved in UTF-8: read as CP932 nothing matches
  };
  for (const auto& bytes : cases) EXPECT_EQ(SpecError(bytes), kTitleError) << bytes;
  EXPECT_EQ(SpecError(Sjis(u" ペイロード番号 ,\"コード\",x,ヘッダー名称\t")), u"(no error)");
}

TEST(ParseSpecCSV, TitleLineOnlyGivesTheDefaultHeadersAndNoMap) {
  ColumnHeaders headers;
  CodePayloadMap map;
  ParseSpecCSV(Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n"), headers, map);
  EXPECT_EQ(headers[0], "[0]");
  EXPECT_EQ(headers[42], "[42]");
  EXPECT_EQ(headers[88], "[88]");
  EXPECT_EQ(map.size(), 0u);
}

TEST(ParseSpecCSV, ReadsHeadersAndTheMapLineByLine) {
  // Titles in another order, one given twice (the rightmost counts), padded with blanks.
  const std::string bytes = Sjis(
      u"ヘッダー名称,ペイロード番号,コード, ペイロード番号 ,備考\r\n"
      u"[ 7 ] 身長,1,A001,,\r\n"
      u"[8],1,A001,2\n"  // the payload column is the rightmost: A001|2 -> 8
      u"[89] too high,1,B,1\r"
      u"[-1],1,B,1\r\n"
      u"[],1,B,1\r\n"
      u"[x],1,B,1\r\n"
      u"]5[,1,B,1\r\n"
      u"\r\n"
      u" ,1,B,1\r\n"
      u"\"[3] A\",,C,1\r\n"
      u"\"[3] B\",,D,2\r\n"
      u"[10] zero,,E,0\r\n"
      u"[11] ten,,E,10\r\n"
      u"[12] frac,,E,1.5\r\n"
      u"[13] lead zero,,F,01\r\n"
      u"[14] empty code,, ,1\r\n"
      u"[20],,G,3\r\n"
      u"[21],,G,3\r\n"  // the same key: the later column wins
      u"\"[22] \"\"q\"\", with comma\",, H , 4 \r\n"
      u"[23] short,x,Q\r\n"
      u"[24],,a001,5\r\n");
  ColumnHeaders headers;
  CodePayloadMap map;
  // Header and key are taken separately: [10] sets its header although payload 0 gives no key, and
  // neither do 10 and 1.5, while 01 counts as 1. Of the two [3] lines the later text stays, but
  // C|1 and D|2 both lead to column 3.
  ParseSpecCSV(bytes, headers, map);
  EXPECT_EQ(headers[0], "[0]");
  EXPECT_EQ(headers[7], Sjis(u"[ 7 ] 身長"));
  EXPECT_EQ(headers[3], "[3] B");
  EXPECT_EQ(headers[10], "[10] zero");
  EXPECT_EQ(headers[22], "[22] \"q\", with comma");
  EXPECT_EQ(headers[23], "[23] short");
  EXPECT_EQ(headers[88], "[88]");
  EXPECT_EQ(headers[5], "[5]");

  const std::tuple<std::u16string, int, int> lookups[] = {
      {u"A001", 1, -1}, {u"A001", 2, 8},  {u"B", 1, -1}, {u"C", 1, 3},  {u"D", 2, 3},
      {u"E", 1, -1},    {u"E", 10, -1},   {u"F", 1, 13}, {u"G", 3, 21}, {u"H", 4, 22},
      {u"a001", 5, 24}, {u"A001", 5, -1}, {u"", 1, -1},  {u"x", 1, -1},
  };
  for (const auto& [code, payload, column] : lookups)
    EXPECT_EQ(map.Find(code, payload), column) << ToUtf8(code) << "|" << payload;
  // The keys are A001|2, C|1, D|2, F|1, G|3, H|4 and a001|5: codes differ by case, and the
  // repeated G|3 counts once.
  EXPECT_EQ(map.size(), 7u);
}

TEST(ParseSpecCSV, HeaderTextKeepsItsBytesAndBracketsAreReadAsText) {
  // 83 5B is "ゼ": its second byte is "[" in ASCII and must not start an index.
  const std::string bytes = Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n") +
                            "\x83\x5B"
                            "5]\r\n[6]\x87\x40,\x87\x40,1";
  ColumnHeaders headers;
  CodePayloadMap map;
  ParseSpecCSV(bytes, headers, map);
  // Read byte by byte, the line would seem to hold [5] and would replace this default.
  EXPECT_EQ(headers[5], "[5]");
  EXPECT_EQ(headers[6], "[6]\x87\x40");
  // The header keeps the bytes 87 40, while the code is decoded and so is found as U+2460.
  EXPECT_EQ(map.Find(u"\u2460", 1), 6);
}

TEST(LoadSpecCSV, AMissingFileIsAnError) {
  tolvik::test::TempDir dir;
  ColumnHeaders headers;
  CodePayloadMap map;
  EXPECT_THROW(LoadSpecCSV(dir / "siyo4.csv", headers, map), Error);
  LoadSpecCSV(dir.Write("siyo4.csv", Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[1] a,K,9")), headers, map);
  EXPECT_EQ(headers[1], "[1] a");
  EXPECT_EQ(map.Find(u"K", 9), 1);
}

}  // namespace
}  // namespace tolvik::ff1
