#include "replace/definitions.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(table.mlsList.size(), 1u);
    EXPECT_EQ(table.mlsList[0], c.oldFilled);
    EXPECT_EQ(table.mlsList2[0], c.newFilled);
    ASSERT_EQ(CsvSet2(file, table), std::nullopt);
    ASSERT_EQ(table.mlsList.size(), 1u);
    EXPECT_EQ(table.mlsList[0], c.oldTrimmed);
    EXPECT_EQ(table.mlsList2[0], c.newTrimmed);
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
  EXPECT_EQ(table.mlsList, (std::vector<std::u16string>{u"1", u"3", u"1"}));
  EXPECT_EQ(table.mlsList2, (std::vector<std::u16string>{u"2", u"4", u"9"}));
  EXPECT_EQ(table.Find(u"1"), 0);  // a duplicate old number: the first one wins
  EXPECT_EQ(table.Find(u"5"), -1);
}

TEST(CsvSet, MissingFileWarnsAndEmptiesTheTable) {
  TempDir dir;
  for (const std::filesystem::path& file : {dir / "none.csv", std::filesystem::path()}) {
    DefinitionTable table{{u"x"}, {u"y"}};
    EXPECT_EQ(CsvSet(file, table), u"変更定義ファイルがファイルがありません。");
    EXPECT_TRUE(table.mlsList.empty());
    EXPECT_TRUE(table.mlsList2.empty());
    table = {{u"x"}, {u"y"}};
    EXPECT_EQ(CsvSet2(file, table), u"変更定義ファイルがファイルがありません。");
    EXPECT_TRUE(table.mlsList.empty());
  }
}

TEST(DefinitionTable, FindIgnoresLetterCaseOnly) {
  const DefinitionTable table{{u"A000000001", u"0000000123", u"Ａ1", u"a000000001", u"x"},
                              {u"1", u"2", u"3", u"4", u"5"}};
  const DefinitionIndex index(table);
  const std::pair<std::u16string, long> cases[] = {
      {u"a000000001", 0},   {u"A000000001", 0}, {u"0000000123", 1}, {u"123", -1},
      {u"0000000123 ", -1}, {u"ａ1", -1},  // full-width letters are not folded
      {u"Ａ1", 2},          {u"X", 4},          {u"", -1},
  };
  for (const auto& [key, k] : cases) {
    EXPECT_EQ(table.Find(key), k);
    EXPECT_EQ(index.Find(key), k);
  }
}

}  // namespace
}  // namespace tolvik::replace
