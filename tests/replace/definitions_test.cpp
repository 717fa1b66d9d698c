#include "replace/definitions.h"

#include <gtest/gtest.h>

#include "core/text/cp932.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik::replace {
namespace {

using test::TempDir;

struct DefinitionCase {
  std::string line;          // one line of the definition file, CP932 bytes
  std::u16string oldFilled;  // the entries CsvSet makes of it
  std::u16string newFilled;
  std::u16string oldTrimmed;  // and CsvSet2
  std::u16string newTrimmed;
};

TEST(CsvSet, FillsToTenCharactersWhileCsvSet2OnlyTrims) {
  const DefinitionCase cases[] = {
      {"123,456", u"0000000123", u"0000000456", u"123", u"456"},
      {"  12 \t, 34 ", u"0000000012", u"0000000034", u"12", u"34"},
      {"123,", u"0000000123", u"0000000000", u"123", u""},
      {"12345678901,5", u"12345678901", u"0000000005", u"12345678901", u"5"},
      {"\"123\",\"456\"", u"0000000123", u"0000000456", u"123", u"456"},
      {"a1,b2,extra", u"00000000a1", u"00000000b2", u"a1", u"b2"},
      {"\x82\x50,\x82\x51", u"000000000\uFF11", u"000000000\uFF12", u"\uFF11", u"\uFF12"},
      {"\x81\x40"
       "7,8",
       u"00000000\u30007", u"0000000008", u"\u30007", u"8"},  // U+3000 is no blank
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto file = dir.Write("defs.csv", c.line + "\r\n");
    DefinitionTable table;
    ASSERT_EQ(CsvSet(file, table), std::nullopt);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Definition(0), std::pair(c.oldFilled, c.newFilled));
    ASSERT_EQ(CsvSet2(file, table), std::nullopt);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Definition(0), std::pair(c.oldTrimmed, c.newTrimmed));
  }
}

TEST(CsvSet, SkipsLinesWithoutCommaAndStopsAtTheEndOfFileByte) {
  TempDir dir;
  // A lone CR is dropped (the line stays one), an empty line and a line without comma are
  // skipped, and 1A ends the file.
  auto file = dir.Write("defs.csv",
                        "1,2\n\r\n123\n3\r,4\r\n1,9\n\x1a"
                        "5,6\r\n");
  DefinitionTable table;
  ASSERT_EQ(CsvSet2(file, table), std::nullopt);
  EXPECT_EQ(table.size(), 3u);  // every definition counts, a duplicate included
  ASSERT_EQ(table.distinct(), 2u);
  EXPECT_EQ(table.Definition(0), std::pair(std::u16string(u"1"), std::u16string(u"2")));  // the first one wins
  EXPECT_EQ(table.Definition(1), std::pair(std::u16string(u"3"), std::u16string(u"4")));
  EXPECT_EQ(table.Find(u"1"), 0u);
  EXPECT_EQ(table.Find(u"5"), std::nullopt);
}

TEST(CsvSet, MissingFileWarnsAndEmptiesTheTable) {
  TempDir dir;
  for (const std::filesystem::path& file : {dir / "none.csv", std::filesystem::path()}) {
    DefinitionTable table{{u"x"}, {u"y"}};
    EXPECT_EQ(CsvSet(file, table), u"変更定義ファイルがファイルがありません。");
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.distinct(), 0u);
    table = {{u"x"}, {u"y"}};
    EXPECT_EQ(CsvSet2(file, table), u"変更定義ファイルがファイルがありません。");
    EXPECT_TRUE(table.empty());
  }
}

// A key finds the first definition of its old number with the case of ASCII letters ignored, by its
// text or by the bytes of a CP932 field; its new number is given in the output's CP932.
TEST(DefinitionTable, FindIgnoresLetterCaseOnly) {
  const DefinitionTable table{{u"A000000001", u"0000000123", u"Ａ1", u"a000000001", u"x", u"\u2235"},
                              {u"1", u"2", u"\u3042", u"4", u"5", u"6"}};
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a000000001", "1"}, {u"A000000001", "1"}, {u"0000000123", "2"},
      {u"123", ""},         {u"0000000123 ", ""}, {u"ａ1", ""},  // full-width letters are not folded
      {u"Ａ1", "\x82\xA0"}, {u"X", "5"},          {u"", ""},
      {u"\u2235", "6"},
  };
  std::string scratch;
  for (const auto& [key, newNumber] : cases) {
    SCOPED_TRACE(ToUtf8(key));
    const auto byText = table.Find(key);
    const auto byBytes = table.Find(EncodeCp932(key), TextEncoding::Cp932);
    EXPECT_EQ(byText, byBytes);
    EXPECT_EQ(byText ? std::string(table.NewNumberCp932(*byText, scratch)) : "", newNumber);
  }
  // The two CP932 spellings of one character find its definition.
  EXPECT_EQ(table.Find("\x87\x9A", TextEncoding::Cp932), 4u);
  EXPECT_EQ(table.Find("\xFA\x5B", TextEncoding::Cp932), 4u);
  EXPECT_EQ(table.size(), 6u);
  EXPECT_EQ(table.distinct(), 5u);
}

}  // namespace
}  // namespace tolvik::replace
