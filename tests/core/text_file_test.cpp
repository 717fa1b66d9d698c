/*
 * Tests the text file readers, which differ in how they find the encoding and where they break
 * lines. Cp932LineReader streams raw lines and knows no byte-order mark; the ByBom readers let the
 * mark choose the encoding and take a file without one as CP932. Other readers are told the
 * encoding, or look at the leading lines only. Most tests write bytes to a temporary file and
 * compare the lines returned; one table runs the same file through several readers to show where
 * their results part.
 */
#include "core/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "core/error.h"
#include "core/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// Next returns false at the end of the file, and raw is reused for each line, so the lines are
// copied out.
Lines ReadAllRaw(const std::filesystem::path& file) {
  Cp932LineReader reader(file);
  Lines lines;
  std::string raw;
  while (reader.Next(raw)) lines.push_back(raw);
  return lines;
}

TEST(Cp932LineReader, LineBreaksEndOfFileByteAndLoneCr) {
  test::TempDir dir;
  // A break ends a line and does not begin another: "A\r\n\r\n" is two lines, "\r\n" is one empty
  // line and an empty file has none. A 1A byte right after a break adds no line, but inside a line
  // it cuts that line short and ends the reading.
  const std::pair<std::string, Lines> cases[] = {
      {"A\r\n\r\n", {"A", ""}},
      {"A\nB", {"A", "B"}},
      {"A\rB\r\n", {"AB"}},  // a lone CR is dropped
      {"IR,1\r\nRE,2\r\n\x1A", {"IR,1", "RE,2"}},
      {"IR,1\r\nRE\x1A,2\r\nXX\r\n", {"IR,1", "RE"}},  // nothing after 1A is read
      {"", {}},
      {"\r\n", {""}},
      {"\xEF\xBB\xBFIR", {"\xEF\xBB\xBFIR"}},  // no byte-order mark is recognised
      {"\x95\x5C\r\n\xED\x40", {"\x95\x5C", "\xED\x40"}},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_THAT(ReadAllRaw(dir.Write("f.UKE", bytes)), ElementsAreArray(lines));
}

TEST(Cp932LineReader, LongLinesCrossTheReadBuffer) {
  test::TempDir dir;
  std::string longLine(3 << 20, 'x');
  longLine[(1 << 20) - 1] = '\r';  // a CR LF split over two buffer fills
  // The first piece is 1 << 20 bytes long and ends in the CR, so its LF is the first byte of the
  // next megabyte. The whole long line follows, with the same CR now in its middle.
  std::string bytes = longLine.substr(0, 1 << 20) + "\n" + longLine + "\r\nend";
  Lines lines = ReadAllRaw(dir.Write("big.txt", bytes));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string((1 << 20) - 1, 'x'));
  // One byte shorter, because the lone CR in the middle is dropped.
  EXPECT_EQ(lines[1].size(), longLine.size() - 1);
  EXPECT_EQ(lines[2], "end");
}

TEST(Cp932LineReader, DecodesEachLineAndNamesAMissingFile) {
  test::TempDir dir;
  Cp932LineReader reader(dir.Write("f.txt", "\x83\x65\x83\x58\x83\x67\r\n"));
  std::string raw;
  std::u16string text;
  ASSERT_TRUE(reader.Next(raw, text));
  EXPECT_EQ(text, u"テスト");
  try {
    // The constructor itself opens the file, so the error comes before any call of Next.
    Cp932LineReader missing(dir / "none.UKE");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(e.text().find(u"none.UKE"), std::u16string::npos);
  }
}

TEST(WholeFileReaders, ByteOrderMarksChooseTheEncoding) {
  test::TempDir dir;
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::vector<std::u16string> lines;
  };
  // Texts with zero bytes need their length given, or the literal would end at the first zero. The
  // UTF-16LE case is 10 bytes: two for the mark and two for each of A, CR, LF and あ. A lone CR
  // breaks a line here, unlike in Cp932LineReader.
  const Case cases[] = {
      {"\xEF\xBB\xBFIR,1\r\nx", TextEncoding::Utf8, {u"IR,1", u"x"}},
      {std::string("\xFF\xFE"
                   "A\0\r\0\n\0\x42\x30",
                   10),
       TextEncoding::Utf16LE,
       {u"A", u"あ"}},
      {std::string("\xFE\xFF\0A", 4), TextEncoding::Utf16BE, {u"A"}},
      {"\x83\x65\x83\x58\x83\x67\rB\nC\r\n", TextEncoding::Cp932, {u"テスト", u"B", u"C"}},
      {"", TextEncoding::Cp932, {}},
      {"a\r\n\r\n", TextEncoding::Cp932, {u"a", u""}},
  };
  for (const auto& c : cases) {
    LoadedText t = LoadTextByBom(dir.Write("w.txt", c.bytes));
    EXPECT_EQ(t.encoding, c.encoding);
    EXPECT_THAT(t.lines, ElementsAreArray(c.lines));
  }
}

TEST(WholeFileReaders, AStatedEncodingDropsOnlyItsOwnMark) {
  test::TempDir dir;
  auto utf8 = dir.Write("u.csv", "\xEF\xBB\xBF\xE5\xB9\xB4");
  // The mark of the stated encoding is dropped and is no part of the first line. Under CP932,
  // below, the same three bytes are read as text.
  EXPECT_THAT(LoadTextAs(utf8, TextEncoding::Utf8).lines, ElementsAreArray({u"年"}));
  EXPECT_THAT(LoadTextAs(dir.Write("s.csv",
                                   "\xEF\xBB\xBF"
                                   "a"),
                         TextEncoding::Cp932)
                  .lines,
              ElementsAreArray({std::u16string(u"\uFFFD\uFF7Fa")}));  // EF BB invalid, BF = ｿ
  EXPECT_THROW(LoadTextByBom(dir / "missing.csv"), Error);
  EXPECT_THROW(LoadTextByBom(dir.path()), Error);  // a folder is not a file
}

// What each reader makes of one file: the first line as it hands it on (bytes, or text as UTF-8).
struct MarkCase {
  const char* what;
  std::string bytes;
  std::string byBomText;     // LoadTextByBom, LoadSourceLinesByBom, ReadLeadingLinesByBom
  std::string asCp932ByBom;  // LoadLinesAsCp932ByBom
  std::string noBomRaw;      // LoadCp932LinesNoBom, Cp932AnyBreakLineReader
  std::string claimRaw;      // Cp932LineReader, whose line-break rule differs
};

TEST(TextReaders, EachReaderKeepsTheMarkRuleItsNameSays) {
  test::TempDir dir;
  // The UTF-16LE file shows the two break rules on raw bytes. A reader that breaks at any CR stops
  // after the comma and its zero byte: 6 bytes. Cp932LineReader drops the CR and reads on to the
  // LF, which takes in the zero byte between them: 7 bytes.
  const MarkCase cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF\xE5\xB9\xB4,a\r\nb", "年,a", "\x94\x4E,a", "\xEF\xBB\xBF\xE5\xB9\xB4,a",
       "\xEF\xBB\xBF\xE5\xB9\xB4,a"},
      {"UTF-16LE mark", std::string("\xFF\xFE\x74\x5E,\0\r\0\n\0", 10), "年,", "\x94\x4E,",
       std::string("\xFF\xFE\x74\x5E,\0", 6), std::string("\xFF\xFE\x74\x5E,\0\0", 7)},
      {"no mark", "\x94\x4E,a\nb", "年,a", "\x94\x4E,a", "\x94\x4E,a", "\x94\x4E,a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = dir.Write("f.txt", c.bytes);
    EXPECT_EQ(ToUtf8(LoadTextByBom(file).lines.at(0)), c.byBomText);
    EXPECT_EQ(ToUtf8(LoadSourceLinesByBom(file).Text(0)), c.byBomText);
    EXPECT_EQ(ToUtf8(ReadLeadingLinesByBom(file, 1).at(0)), c.byBomText);
    // This reader hands on CP932 bytes whatever the file holds: 年 comes out as 94 4E from UTF-8
    // and UTF-16 alike.
    EXPECT_EQ(LoadLinesAsCp932ByBom(file).at(0), c.asCp932ByBom);
    EXPECT_EQ(LoadCp932LinesNoBom(file).raw.at(0), c.noBomRaw);
    EXPECT_EQ(ReadAllRaw(file).at(0), c.claimRaw);
    Cp932AnyBreakLineReader any(file);
    std::string_view line;
    ASSERT_TRUE(any.Next(line));
    EXPECT_EQ(line, c.noBomRaw);
  }
}

TEST(TextReaders, ACp932FileKeepsItsOwnBytesWhereDecodingWouldLoseThem) {
  test::TempDir dir;
  // 87 90 and FA 5B are NEC and IBM codes of the same character; 81 is a lead byte with no trail.
  auto file = dir.Write("f.csv", "\x87\x90,\xFA\x5B\r\n\x81");
  SourceLines lines = LoadSourceLinesByBom(file);
  // Must hold before raw is looked at: the flag says that the lines are kept as the file's own
  // CP932 bytes.
  ASSERT_TRUE(lines.cp932);
  // Decoding and encoding again would give both codes the same bytes and turn the lone 81 into a
  // replacement character.
  EXPECT_THAT(lines.raw, ElementsAreArray({"\x87\x90,\xFA\x5B", "\x81"}));
  EXPECT_THAT(LoadLinesAsCp932ByBom(file), ElementsAreArray({"\x87\x90,\xFA\x5B", "\x81"}));
}

TEST(DecodeText, OneDecoderForEveryEncoding) {
  // The second case ends in FF, which UTF-8 does not allow: it becomes U+FFFD and the text before
  // it stays.
  const std::tuple<TextEncoding, std::string, std::u16string> cases[] = {
      {TextEncoding::Cp932, "\x94\x4E\xB1", u"年ｱ"},
      {TextEncoding::Utf8, "\xE5\xB9\xB4\xFF", u"年\uFFFD"},
      {TextEncoding::Utf16LE, "\x74\x5E", u"年"},
      {TextEncoding::Utf16BE, "\x5E\x74", u"年"},
  };
  for (const auto& [encoding, bytes, text] : cases) EXPECT_EQ(DecodeText(bytes, encoding), text) << bytes;
}

TEST(DecodeText, TheMarksAreTheOnesTheReadersRecognise) {
  // The length is the number of bytes to skip before the text. A mark cut short (EF BB) counts as
  // none, so the encoding is CP932 and the length 0.
  const std::tuple<std::string, TextEncoding, size_t> cases[] = {
      {std::string(kUtf8Bom) + "a", TextEncoding::Utf8, 3},
      {"\xFF\xFE"
       "a",
       TextEncoding::Utf16LE, 2},
      {"\xFE\xFF"
       "a",
       TextEncoding::Utf16BE, 2},
      {"\xEF\xBB"
       "a",
       TextEncoding::Cp932, 0},
      {"", TextEncoding::Cp932, 0},
  };
  for (const auto& [bytes, encoding, length] : cases) {
    // Starts at a value no case expects, so a length left unset would show, also where 0 is right.
    size_t bom = 99;
    EXPECT_EQ(EncodingFromBom(bytes, &bom), encoding) << bytes;
    EXPECT_EQ(bom, length) << bytes;
  }
}

TEST(TakeUtf8Mark, TheFf1FilesKnowOnlyTheUtf8Mark) {
  // The second column is the encoding to fall back on when the text does not begin with the UTF-8
  // mark. A mark further on, a UTF-16 mark or half a mark is left in the text.
  const std::tuple<std::string, TextEncoding, TextEncoding, std::string> cases[] = {
      {"\xEF\xBB\xBF"
       "a",
       TextEncoding::Cp932, TextEncoding::Utf8, "a"},
      {"a\xEF\xBB\xBF", TextEncoding::Cp932, TextEncoding::Cp932, "a\xEF\xBB\xBF"},
      {"\xFF\xFE"
       "a",
       TextEncoding::Cp932, TextEncoding::Cp932,
       "\xFF\xFE"
       "a"},
      {"\xFF\xFE"
       "a",
       TextEncoding::Utf8, TextEncoding::Utf8,
       "\xFF\xFE"
       "a"},
      {"\xEF\xBB", TextEncoding::Cp932, TextEncoding::Cp932, "\xEF\xBB"},
  };
  for (const auto& [bytes, otherwise, encoding, rest] : cases) {
    // TakeUtf8Mark moves the start of this view past the mark; the bytes themselves do not change.
    std::string_view view = bytes;
    EXPECT_EQ(TakeUtf8Mark(view, otherwise), encoding) << bytes;
    EXPECT_EQ(view, rest);
  }
}

// A file of one long line is read through once: 8 MB took seconds when every further 64 KB made the
// reader decode all it had read again.
TEST(ReadLeadingLinesByBom, ALongFirstLineIsReadInLinearTime) {
  test::TempDir dir;
  std::string bytes(8 << 20, 'a');
  // The second line ends in a lone CR at the end of the file, which must close it without adding
  // an empty third line.
  bytes += "\r\nsecond\r";
  auto file = dir.Write("long.txt", bytes);
  // A steady clock, so that setting the system time during the test cannot change the measurement.
  auto start = std::chrono::steady_clock::now();
  auto lines = ReadLeadingLinesByBom(file, 2);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), size_t{8} << 20);
  EXPECT_EQ(lines[1], u"second");
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(ReadLeadingLinesByBom, StopsAtTheLinesItNeedsWhateverTheMark) {
  test::TempDir dir;
  std::string utf16 = "\xFF\xFE";
  // Little-endian UTF-16 puts the low byte first, so each ASCII character is followed by a zero
  // byte.
  for (char c : std::string("a\r\nb\rc\nd")) utf16 += std::string{c, '\0'};
  std::string longTail(200000, 'x');
  // Asking for more lines than there are gives those there are. In the last case 65535 letters put
  // the CR at the end of the first 64 KB and the LF at the start of the next; taken as two breaks,
  // they would give an empty second line in place of "z".
  const std::tuple<std::string, size_t, std::vector<std::u16string>> cases[] = {
      {"a\r\nb\rc\nd", 3, {u"a", u"b", u"c"}},
      {"a\r\nb\rc\nd", 9, {u"a", u"b", u"c", u"d"}},
      {"a\r", 1, {u"a"}},
      {"a\r", 2, {u"a"}},
      {"", 1, {}},
      {std::string(kUtf8Bom) + "\xE5\xB9\xB4\n" + longTail, 1, {u"年"}},
      {utf16, 3, {u"a", u"b", u"c"}},
      {std::string(65535, 'y') + "\r\nz", 2, {std::u16string(65535, u'y'), u"z"}},  // CR LF across two reads
  };
  for (const auto& [bytes, count, lines] : cases) {
    // Only the first 20 bytes go into the message, as one case is over 200,000 bytes long.
    EXPECT_THAT(ReadLeadingLinesByBom(dir.Write("f.txt", bytes), count), ElementsAreArray(lines))
        << bytes.substr(0, 20) << " " << count;
  }
}

}  // namespace
}  // namespace tolvik
