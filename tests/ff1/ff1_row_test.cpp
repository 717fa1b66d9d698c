/*
 * Tests the reading of FF1 text from the bottom up: splitting a line at tabs, reading the month,
 * telling a header from data, detecting a file's encoding, and finally ReadFF1Lines, which yields
 * the data rows and first header of a whole file. Most tests are tables of input and expected
 * result. The header test runs on UTF-16 text and on the bytes of both encodings, which have to
 * agree.
 */
#include "ff1/ff1_row.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik::ff1 {
namespace {

using test::Sjis;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(SplitTSV, CutsAtEveryTabAndKeepsEmptyFields) {
  // An empty line has no fields at all, while a trailing tab adds an empty one. Quotes do not
  // protect a tab.
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\tb", {u"a", u"b"}},
      {u"a\t", {u"a", u""}},
      {u"\t\t", {u"", u"", u""}},
      {u"\"a\tb\"", {u"\"a", u"b\""}},
  };
  for (const auto& [line, fields] : cases) EXPECT_THAT(SplitTSV(line), ElementsAreArray(fields));
}

TEST(ParseYearMonth, TrimmedSigned32BitWholeNumberOrZero) {
  // Zero stands for text that does not read as a number, so a real 0 cannot be told apart from it.
  // 2147483648 is one past the 32-bit maximum, and the ideographic space U+3000 is not trimmed.
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"202404", 202404},
      {u" 202404\t", 202404},
      {u"+7", 7},
      {u"-3", -3},
      {u"2024/04", 0},
      {u"", 0},
      {u"2147483648", 0},
      {u"1.5", 0},
      {u"\u3000"
       u"1",
       0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseYearMonth(text), value) << ToUtf8(text);
}

TEST(IsHeaderLine, FacilityTitleOrFirstFieldNotAWholeNumber) {
  const std::pair<std::u16string, bool> cases[] = {
      {u"", false},
      {u"123\t1\t202404", false},
      {u" 123 \t1", false},
      {u"施設コード\tデータ識別番号", true},
      {u"123\tx施設コードy", true},  // anywhere in the line
      {u"ABC\t1\t202404", true},
      {u"\t1\t202404", true},  // an empty first field does not read
      {u"2147483648\t1", true},
      {u"2147483647\t1", false},
      {u" \t ", true},
  };
  for (const auto& [line, header] : cases) {
    EXPECT_EQ(IsHeaderLine(line), header) << ToUtf8(line);
    // The byte test agrees in both file encodings.
    EXPECT_EQ(IsHeaderLineBytes(Sjis(line), TextEncoding::Cp932), header) << ToUtf8(line);
    EXPECT_EQ(IsHeaderLineBytes(ToUtf8(line), TextEncoding::Utf8), header) << ToUtf8(line);
  }
}

TEST(IsHeaderLine, TitleBytesAcrossTwoCp932CharactersAreNoTitle) {
  // 81 8E is one character; the title's bytes 8E 7B 90 DD ... begin inside it.
  std::string line = "1\t\x81\x8E\x7B\x90\xDD\x83\x52\x81\x5B\x83\x68";
  // The first field is 1, a whole number, so only a false match of the title could make this line
  // a header.
  EXPECT_FALSE(IsHeaderLineBytes(line, TextEncoding::Cp932));
}

TEST(DetectEncodingFromFile, ByteOrderMarkElseTheAssumption) {
  TempDir dir;
  struct Case {
    std::string bytes;
    bool assumeShiftJis;
    TextEncoding expected;
  };
  // The mark counts only when all three bytes are there, so EF BB falls back to the assumption, as
  // does the UTF-16 mark FF FE.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "1\t2",
       true, TextEncoding::Utf8},
      {"\xEF\xBB\xBF", false, TextEncoding::Utf8},
      {"\xEF\xBB", true, TextEncoding::Cp932},
      {"", true, TextEncoding::Cp932},
      {"", false, TextEncoding::Utf8},
      {"\xFF\xFE"
       "1",
       true, TextEncoding::Cp932},
  };
  for (const auto& c : cases) {
    auto file = dir.Write("f.txt", c.bytes);
    EXPECT_EQ(DetectEncodingFromFile(file, c.assumeShiftJis), c.expected) << c.bytes.size();
  }
  // A file that cannot be opened is an error and does not fall back to the assumption.
  EXPECT_THROW(DetectEncodingFromFile(dir / "missing.txt", true), Error);
}

TEST(ReadFF1Lines, KeepsDataLinesAsReadAndTheFirstHeader) {
  // CR LF, a lone LF and a lone CR all end a line here, mixed within one file.
  const std::string bytes =
      "\xEF\xBB\xBF"                                             // dropped only when read as UTF-8
      "HEAD\tA\r\n"                                              // first header
      " \t \r\n"                                                 // blank
      "1\t 123 \t202404\tA001\t1\tp1\tp2\tp3\tp4\tp5\r\n"        // 10 fields, number with spaces
      "ABC\tsecond header\n"                                     // dropped
      "1\t124\t202404\tA001\t1\tp1\tp2\tp3\tp4\r"                // 9 fields
      "1\t\t202404\tA001\t1\tp1\tp2\tp3\tp4\tp5\n"               // no number
      "1\t125\t2024/04\tA001\t1\tp1\tp2\tp3\tp4\tp5\n"           // month does not read
      "1\t126\t0\tA001\t1\tp1\tp2\tp3\tp4\tp5\n"                 // month 0
      "1\t127\t\tA001\t1\tp1\tp2\tp3\tp4\tp5\n"                  // month empty
      "1\t128\t202403\tA001\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t\n";  // ends in a tab: 15 fields
  FF1FileLines read = ReadFF1Lines(bytes, TextEncoding::Utf8);
  ASSERT_TRUE(read.header.has_value());
  EXPECT_EQ(*read.header, "HEAD\tA");
  // Just 123 and 128 remain. A row needs at least ten fields, a number, and a month that reads as
  // something other than 0.
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].dataId, "123");
  EXPECT_EQ(read.rows[0].yearMonth, 202404);
  // dataId is trimmed, but the line keeps its spaces, as it keeps the trailing tab of 128 below.
  EXPECT_EQ(read.rows[0].line, "1\t 123 \t202404\tA001\t1\tp1\tp2\tp3\tp4\tp5");
  EXPECT_EQ(read.rows[1].dataId, "128");
  EXPECT_EQ(read.rows[1].line, "1\t128\t202403\tA001\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t");

  // Read as CP932 the mark is part of the first line, whose first field then does not read.
  FF1FileLines asCp932 = ReadFF1Lines(bytes, TextEncoding::Cp932);
  EXPECT_EQ(*asCp932.header,
            "\xEF\xBB\xBF"
            "HEAD\tA");
}

}  // namespace
}  // namespace tolvik::ff1
