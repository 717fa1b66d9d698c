#include "core/files/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

Lines ReadAllRaw(const std::filesystem::path& file) {
  Cp932LineReader reader(file);
  Lines lines;
  std::string_view raw;
  while (reader.Next(raw)) lines.emplace_back(raw);
  return lines;
}

// Every line of `file` through a TextLineReader in a stated encoding, decoded.
std::vector<std::u16string> ReadAllAs(const std::filesystem::path& file, TextEncoding encoding) {
  TextLineReader reader(file, encoding);
  std::vector<std::u16string> lines;
  std::u16string line;
  while (reader.NextText(line)) lines.push_back(line);
  return lines;
}

// Every line as TextLineReader::NextAsCp932 gives it.
Lines ReadAllAsCp932(const std::filesystem::path& file) {
  TextLineReader reader(file);
  Lines lines;
  std::string_view line;
  while (reader.NextAsCp932(line)) lines.emplace_back(line);
  return lines;
}

// The chunk size of the streaming readers for one test: small chunks put the edges between reads
// inside short inputs.
class ChunkSize {
 public:
  explicit ChunkSize(size_t bytes) : saved_(ReadChunkBytes()) { SetReadChunkBytes(bytes); }
  ~ChunkSize() { SetReadChunkBytes(saved_); }

 private:
  size_t saved_;
};

TEST(Cp932LineReader, LineBreaksEndOfFileByteAndLoneCr) {
  test::TempDir dir;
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

// Lines longer than a read, a CR LF split over two reads and the end-of-file byte in a later read.
TEST(Cp932LineReader, LongLinesCrossTheReads) {
  test::TempDir dir;
  for (size_t bytes : {size_t{1}, size_t{7}, size_t{4096}, ReadChunkBytes()}) {
    SCOPED_TRACE(bytes);
    const ChunkSize chunk(bytes);
    std::string longLine(3 * 4096 + 5, 'x');
    longLine[4096 - 1] = '\r';  // a CR LF split over two reads of 4096 bytes
    std::string content = longLine.substr(0, 4096) + "\n" + longLine + "\r\nend\r\nmore\x1A" + longLine;
    Lines lines = ReadAllRaw(dir.Write("big.txt", content));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(4096 - 1, 'x'));
    EXPECT_EQ(lines[1], std::string(longLine.size() - 1, 'x'));  // its lone CR dropped
    EXPECT_EQ(lines[2], "end");
    EXPECT_EQ(lines[3], "more");
  }
}

TEST(Cp932LineReader, DecodesEachLineAndNamesAMissingFile) {
  test::TempDir dir;
  Cp932LineReader reader(dir.Write("f.txt", "\x83\x65\x83\x58\x83\x67\r\n"));
  std::string_view raw;
  std::u16string text;
  ASSERT_TRUE(reader.Next(raw, text));
  EXPECT_EQ(text, u"テスト");
  try {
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
  EXPECT_THAT(ReadAllAs(utf8, TextEncoding::Utf8), ElementsAreArray({u"年"}));
  EXPECT_THAT(ReadAllAs(dir.Write("s.csv",
                                  "\xEF\xBB\xBF"
                                  "a"),
                        TextEncoding::Cp932),
              ElementsAreArray({std::u16string(u"\uFFFD\uFF7Fa")}));  // EF BB invalid, BF = ｿ
  EXPECT_THROW(LoadTextByBom(dir / "missing.csv"), Error);
  EXPECT_THROW(LoadTextByBom(dir.path()), Error);  // a folder is not a file
}

// What each reader makes of one file: the first line as it hands it on (bytes, or text as UTF-8).
struct MarkCase {
  const char* what;
  std::string bytes;
  std::string byBomText;     // LoadTextByBom, ReadLeadingLinesByBom
  std::string asCp932ByBom;  // TextLineReader::NextAsCp932
  std::string noBomRaw;      // TextLineReader as CP932
  std::string claimRaw;      // Cp932LineReader, whose line-break rule differs
};

TEST(TextReaders, EachReaderKeepsTheMarkRuleItsNameSays) {
  test::TempDir dir;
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
    EXPECT_EQ(ToUtf8(ReadLeadingLinesByBom(file, 1).at(0)), c.byBomText);
    EXPECT_EQ(ReadAllAsCp932(file).at(0), c.asCp932ByBom);
    EXPECT_EQ(ReadAllRaw(file).at(0), c.claimRaw);
    TextLineReader any(file, TextEncoding::Cp932);
    std::string_view line;
    ASSERT_TRUE(any.NextBytes(line));
    EXPECT_EQ(line, c.noBomRaw);
  }
}

// The file in `encoding`, with its mark when `withMark`: each character of `text` as one code unit.
std::string Encoded(std::string_view text, TextEncoding encoding) {
  std::string bytes;
  for (char c : text) {
    if (encoding == TextEncoding::Utf16LE)
      bytes += std::string{c, '\0'};
    else if (encoding == TextEncoding::Utf16BE)
      bytes += std::string{'\0', c};
    else
      bytes += c;
  }
  return bytes;
}

// Every encoding breaks its lines by the same rule, also where a CR LF straddles two reads of the
// streaming reader, where a code unit or the mark does (reads of one and of seven bytes) and where
// UTF-16 leaves an odd byte at the end.
TEST(TextLineReader, EndsLinesAtCrLfLfAndLoneCrInEveryEncodingAcrossReads) {
  test::TempDir dir;
  const std::tuple<const char*, TextEncoding, std::string> encodings[] = {
      {"CP932", TextEncoding::Cp932, ""},
      {"UTF-8", TextEncoding::Utf8, std::string(kUtf8Bom)},
      {"UTF-16LE", TextEncoding::Utf16LE, "\xFF\xFE"},
      {"UTF-16BE", TextEncoding::Utf16BE, "\xFE\xFF"},
  };
  for (size_t chunk : {size_t{1}, size_t{7}, size_t{8}, size_t{4096}, ReadChunkBytes()}) {
    const ChunkSize reads(chunk);
    for (const auto& [what, encoding, mark] : encodings) {
      SCOPED_TRACE(std::string(what) + ", reads of " + std::to_string(chunk));
      const size_t unit = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1;
      // From reads of eight bytes on, the first line's CR is the last unit of the first read, its LF
      // the first of the next.
      const size_t firstLength = chunk >= 8 ? (chunk - mark.size()) / unit - 1 : 5;
      const std::string text = std::string(firstLength, 'x') + "\r\nA\rB\r\n\r\nC\x1A" + "D\n\nE";
      std::string bytes = mark + Encoded(text, encoding);
      if (chunk >= 8) {
        ASSERT_EQ(mark.size() + (firstLength + 1) * unit, chunk);
      }
      if (unit == 2) bytes += 'Z';  // a dangling odd byte ends the last line
      TextLineReader reader(dir.Write("lines.txt", bytes));
      EXPECT_EQ(reader.encoding(), encoding);
      std::vector<std::u16string> lines;
      std::u16string line;
      while (reader.NextText(line)) lines.push_back(line);
      const std::u16string last = unit == 2 ? u"E\uFFFD" : u"E";
      EXPECT_THAT(lines, ElementsAreArray({std::u16string(firstLength, u'x'), std::u16string(u"A"),
                                           std::u16string(u"B"), std::u16string(),
                                           std::u16string(u"C\x1A"
                                                          u"D"),
                                           std::u16string(), last}));
    }
  }
}

// A UTF-16 code unit whose high byte is not zero is no line break, whatever its low byte.
TEST(TextLineReader, Utf16BreaksAreWholeCodeUnits) {
  test::TempDir dir;
  // U+0A0D and U+0D0A hold the bytes of CR and LF.
  auto file = dir.Write("f.txt", std::string("\xFF\xFE\x0D\x0A\x0A\x0D\n\0b\0", 10));
  TextLineReader reader(file);
  std::u16string line;
  ASSERT_TRUE(reader.NextText(line));
  EXPECT_EQ(line, u"\u0A0D\u0D0A");
  ASSERT_TRUE(reader.NextText(line));
  EXPECT_EQ(line, u"b");
  EXPECT_FALSE(reader.NextText(line));
}

TEST(TextReaders, ACp932FileKeepsItsOwnBytesWhereDecodingWouldLoseThem) {
  test::TempDir dir;
  // 87 90 and FA 5B are NEC and IBM codes of the same character; 81 is a lead byte with no trail.
  auto file = dir.Write("f.csv", "\x87\x90,\xFA\x5B\r\n\x81");
  EXPECT_TRUE(TextLineReader(file).cp932());
  EXPECT_THAT(ReadAllAsCp932(file), ElementsAreArray({"\x87\x90,\xFA\x5B", "\x81"}));
}

TEST(DecodeText, OneDecoderForEveryEncoding) {
  const std::tuple<TextEncoding, std::string, std::u16string> cases[] = {
      {TextEncoding::Cp932, "\x94\x4E\xB1", u"年ｱ"},
      {TextEncoding::Utf8, "\xE5\xB9\xB4\xFF", u"年\uFFFD"},
      {TextEncoding::Utf16LE, "\x74\x5E", u"年"},
      {TextEncoding::Utf16BE, "\x5E\x74", u"年"},
  };
  for (const auto& [encoding, bytes, text] : cases) EXPECT_EQ(DecodeText(bytes, encoding), text) << bytes;
}

TEST(DecodeText, TheMarksAreTheOnesTheReadersRecognise) {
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
    size_t bom = 99;
    EXPECT_EQ(EncodingFromBom(bytes, &bom), encoding) << bytes;
    EXPECT_EQ(bom, length) << bytes;
  }
}

TEST(TakeUtf8Mark, TheFf1FilesKnowOnlyTheUtf8Mark) {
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
    std::string_view view = bytes;
    EXPECT_EQ(TakeUtf8Mark(view, otherwise), encoding) << bytes;
    EXPECT_EQ(view, rest);
  }
}

// A long line is read through once: each byte is read, looked at for a line break and moved within
// the buffer a few times at most, however many reads it takes. Looking again at all that was read
// after every read, or moving the line on every read, makes these grow with the square of its length.
TEST(TextReaders, ALongLineCostsWorkInProportionToIt) {
  test::TempDir dir;
  const ChunkSize chunk(4096);
  const std::string bytes = std::string(kMaxLineBytes, 'a') + "\r\nsecond\r\n";
  auto file = dir.Write("long.txt", bytes);
  // Reads the file through with next(line) and checks the lines and the reader's work.
  const auto readThrough = [&](const auto& reader, const auto& next) {
    std::string_view line;
    ASSERT_TRUE(next(line));
    EXPECT_EQ(line.size(), kMaxLineBytes);
    ASSERT_TRUE(next(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(next(line));
    const ReadWork& work = reader.work();
    EXPECT_EQ(work.read, bytes.size());
    EXPECT_LE(work.scanned, 2 * bytes.size());
    EXPECT_LE(work.moved, 2 * bytes.size());
  };
  TextLineReader text(file);
  readThrough(text, [&](std::string_view& line) { return text.NextBytes(line); });
  Cp932LineReader claim(file);
  readThrough(claim, [&](std::string_view& line) { return claim.Next(line); });
  EXPECT_EQ(ReadLeadingLinesByBom(file, 2).at(1), u"second");
}

// A line longer than any real input is refused, by both readers and whatever the size of their
// reads, with its number and the file; one of the limit itself is read. Its CR LF does not count.
TEST(TextReaders, ALineLongerThanTheLimitIsRefusedWithItsNumber) {
  test::TempDir dir;
  const std::string atLimit(kMaxLineBytes, 'x');
  const auto first = dir.Write("first.txt", atLimit + "x\r\nb\r\n");
  const auto third = dir.Write("third.txt", "a\r\nb\n" + atLimit + "\r\n" + atLimit + "xx");
  const auto crOnly = dir.Write(
      "cr_only.UKE", std::string(kMaxLineBytes / 2 + 1, 'r') + "\r" + std::string(kMaxLineBytes / 2 + 1, 'r') + "\r");
  const auto message = [](const std::filesystem::path& file, int line) {
    return u"行が長すぎます（" + IntText(line) + u"行目）：" + FromPath(file);
  };
  for (size_t bytes : {size_t{1}, size_t{4096}, ReadChunkBytes()}) {
    SCOPED_TRACE(bytes);
    const ChunkSize chunk(bytes);
    const auto refusal = [&](auto read, const std::filesystem::path& file) -> std::u16string {
      try {
        read(file);
      } catch (const Error& e) {
        return e.text();
      }
      return u"(read)";
    };
    const auto text = [](const std::filesystem::path& file) {
      TextLineReader reader(file);
      std::string_view line;
      while (reader.NextBytes(line)) {
      }
    };
    const auto claim = [](const std::filesystem::path& file) { ReadAllRaw(file); };
    EXPECT_EQ(refusal(text, first), message(first, 1));
    EXPECT_EQ(refusal(claim, first), message(first, 1));
    EXPECT_EQ(refusal(text, third), message(third, 4));
    EXPECT_EQ(refusal(claim, third), message(third, 4));
    // A claim file with CR line ends is one line to its reader; the text reader breaks it at each CR.
    EXPECT_EQ(refusal(claim, crOnly), message(crOnly, 1));
    EXPECT_EQ(refusal(text, crOnly), u"(read)");
  }
}

// A UTF-16 file whose odd last byte is the byte of LF: it is no line break but half a code unit,
// which decodes to U+FFFD on the last line.
TEST(TextLineReader, AnOddLastByteOfUtf16IsNoLineBreak) {
  test::TempDir dir;
  for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"LE", std::string("\xFF\xFE"
                                                                                          "a\0\x0A",
                                                                                          5)},
                                    {"BE", std::string("\xFE\xFF\0a\x0A", 5)}}) {
    SCOPED_TRACE(what);
    EXPECT_THAT(LoadTextByBom(dir.Write("odd.txt", bytes)).lines, ElementsAreArray({std::u16string(u"a\uFFFD")}));
  }
}

TEST(ReadLeadingLinesByBom, StopsAtTheLinesItNeedsWhateverTheMark) {
  test::TempDir dir;
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("a\r\nb\rc\nd")) utf16 += std::string{c, '\0'};
  std::string longTail(200000, 'x');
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
    EXPECT_THAT(ReadLeadingLinesByBom(dir.Write("f.txt", bytes), count), ElementsAreArray(lines))
        << bytes.substr(0, 20) << " " << count;
  }
}

}  // namespace
}  // namespace tolvik
