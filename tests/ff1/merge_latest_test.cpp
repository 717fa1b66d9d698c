/*
 * Checks how the FF1 text files of one folder are merged into a single file that keeps, for each
 * number, the rows of its latest month. Merge drives a whole run: it opens the writer, lets
 * MergeFF1Latest fill it and commits last. The tests build small folders under a TempDir and,
 * where a merge succeeds, compare its bytes, since the choice of files, the order of rows and the
 * encoding all show there. The two flags say whether input without a byte order mark counts as
 * CP932 and whether the output follows the encoding of the input.
 */
#include "ff1/merge_latest.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "ff1_fixture.h"

namespace tolvik::ff1 {
namespace {

using namespace test;

std::u16string Text(const std::filesystem::path& p) {
  return FromPath(p);
}

// The merge committed as a file of its own at `out`.
void Merge(std::u16string_view inDir, const std::filesystem::path& out, bool inputIsShiftJIS, bool outputFollowInput) {
  // Despite the writer's name the merged file can also be UTF-8 with a byte order mark, as the
  // encoding tests below expect.
  Cp932LineWriter merged(out);
  MergeFF1Latest(inDir, merged, inputIsShiftJIS, outputFollowInput);
  // An exception from the merge skips this commit, which is why an older output is still intact
  // after a failed run.
  merged.Commit();
}

// Catches Error alone, so another exception type fails the test by itself. The closing text stands
// for a merge that went through, so a missing failure shows up as a plain mismatch.
std::u16string MergeError(const std::u16string& inDir, const std::filesystem::path& out) {
  try {
    Merge(inDir, out, true, true);
  } catch (const Error& e) {
    return e.text();
  }
  return u"(no error)";
}

TEST(MergeFF1Latest, FailsWithoutFolderOrFiles) {
  TempDir dir;
  const auto out = dir / "out" / "G_FF1_all.txt";
  // The message repeats the folder as it was passed, so the closing slash is part of the expected
  // text.
  const std::u16string missing = Text(dir / "nothing") + u"/";
  EXPECT_EQ(MergeError(missing, out), u"入力フォルダが見つかりません：" + missing);

  // Each name misses the pattern in one way: ff1.txt lacks the G_ in front, and G_FF1_x.csv has
  // the wrong extension.
  dir.Write("in/ff1.txt", Lines({Ff1Line("1", "202404")}));
  dir.Write("in/G_FF1_x.csv", Lines({Ff1Line("1", "202404")}));
  std::filesystem::create_directories(dir / "in" / "G_FF1_sub.txt");  // a folder is no file
  dir.Write("out/G_FF1_all.txt", "old");
  const std::u16string in = Text(dir / "in") + u"/";
  EXPECT_EQ(MergeError(in, out), u"G_FF1*.txt / G_FF1*.tsv が見つかりません：" + in);
  EXPECT_EQ(dir.Read("out/G_FF1_all.txt"), "old");
}

// Folder a holds both kinds, so number 3 from its .tsv file is left out; folder b has .tsv files
// alone, and both are read. Prefix and extension match in either case. No file here has a header
// line, and the merged file then gets none.
TEST(MergeFF1Latest, ReadsTxtFilesOnlyWhenThereAreAny) {
  TempDir dir;
  dir.Write("a/G_FF1_a.txt", Lines({Ff1Line("1", "202404")}));
  dir.Write("a/g_ff1_b.TXT", Lines({Ff1Line("2", "202404")}));
  dir.Write("a/G_FF1_c.tsv", Lines({Ff1Line("3", "202404")}));
  dir.Write("b/G_FF1_c.tsv", Lines({Ff1Line("3", "202404")}));
  dir.Write("b/G_FF1.TSV", Lines({Ff1Line("4", "202404")}));
  Merge(Text(dir / "a"), dir / "a.txt", true, true);
  EXPECT_EQ(dir.Read("a.txt"), Lines({Ff1Line("1", "202404"), Ff1Line("2", "202404")}));
  Merge(Text(dir / "b"), dir / "b.txt", true, true);
  EXPECT_EQ(dir.Read("b.txt"), Lines({Ff1Line("3", "202404"), Ff1Line("4", "202404")}));
}

// Japanese names among them (a file of the FF1 folder or a note beside them) are names like any other:
// on Windows they have no narrow form the pattern test could take.
TEST(ListFF1Files, InTheCodePointOrderOfTheNames) {
  TempDir dir;
  for (const char16_t* name : {u"g_ff1_a.txt", u"G_FF1_B.txt", u"G_FF1_9.txt", u"G_FF1_10.txt", u"G_FF1.TXT",
                               u"G_FF1_x.tsv", u"G_FF1_追加分.txt", u"メモ.txt"})
    dir.Write(ToPath(name), "");
  std::vector<std::u16string> names;
  // G_FF1_B.txt is passed as the output and so is missing from the list, and the .tsv file is
  // dropped because there are .txt files. The rest goes by code point: "." (2E) puts G_FF1.TXT
  // before the names with "_" (5F), "1" puts 10 before 9, and "G" (47) comes before "g" (67).
  for (const auto& file : ListFF1Files(dir.path(), dir / "G_FF1_B.txt")) names.push_back(FromPath(file.filename()));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"G_FF1.TXT", u"G_FF1_10.txt", u"G_FF1_9.txt", u"G_FF1_追加分.txt",
                                                u"g_ff1_a.txt"}));
}

// For 123 the month 202403 loses to 202404, and all three rows of 202404 stay. For a1 the first
// file offers 202402 and the second 202403, so one row is left. The latest month is judged over
// all files together, so it is not settled until the last one has been read.
TEST(MergeFF1Latest, KeepsTheLatestMonthOfEveryNumberInOrder) {
  TempDir dir;
  // Written in reverse: the files are read in the order of their names.
  dir.Write("in/G_FF1_2.txt", Lines({
                                  "施設コード\tデータ識別番号 second file",
                                  Ff1Line("123", "202404", "B", {}, "second"),
                                  Ff1Line("a1", "202403"),
                                  Ff1Line("A1", "202404", "Z"),
                              }));
  // The numbers are compared without the blanks around them, yet a row is written as it was read:
  // " 123 " beats the 202403 row of 123 and keeps its blanks.
  dir.Write("in/G_FF1_1.txt",
            Sjis(u"施設コード\tデータ識別番号\r\n") + Lines({
                                                          Ff1Line("123", "202403"),
                                                          Ff1Line("b2", "202401"),
                                                          "",
                                                          "ABC\tnot kept: a header after the first",
                                                          Ff1Line(" 123 ", "202404", "A", {}, "first"),
                                                          Ff1Line("A1", "202404", "Y"),
                                                          Ff1Line("a3", "202402"),
                                                          Ff1Line("a1", "202402"),
                                                          Ff1Line("123", "202404", "B", {}, "second"),
                                                      }));
  // Neither made nor deeper exists beforehand, so the run has to create the folders of its output.
  const auto out = dir / "made" / "deeper" / "G_FF1_all.txt";
  Merge(Text(dir / "in"), out, true, true);
  // Case is ignored in the order but A1 and a1 keep their own latest month; rows equal in number and
  // month keep their reading order, duplicates included.
  EXPECT_EQ(tolvik::test::ReadBytes(out),
            Sjis(u"施設コード\tデータ識別番号\r\n") + Lines({
                                                          Ff1Line(" 123 ", "202404", "A", {}, "first"),
                                                          Ff1Line("123", "202404", "B", {}, "second"),
                                                          Ff1Line("123", "202404", "B", {}, "second"),
                                                          Ff1Line("A1", "202404", "Y"),
                                                          Ff1Line("A1", "202404", "Z"),
                                                          Ff1Line("a1", "202403"),
                                                          Ff1Line("a3", "202402"),
                                                          Ff1Line("b2", "202401"),
                                                      }));
}

TEST(MergeFF1Latest, SortsOtherCharactersByCodeUnitsAfterFoldingToUpperCase) {
  TempDir dir;
  // "_" (5F) lies between "Z" and "a": folded to upper case, "a" sorts before it.
  dir.Write("in/G_FF1_1.txt", Lines({Ff1Line("_", "202404"), Ff1Line("a", "202404"), Ff1Line("10", "202404"),
                                     Ff1Line("9", "202404"), Ff1Line("1", "202404")}));
  Merge(Text(dir / "in"), dir / "m.txt", true, true);
  // Numbers are compared as text, not by value, so 10 comes before 9.
  EXPECT_EQ(dir.Read("m.txt"), Lines({Ff1Line("1", "202404"), Ff1Line("10", "202404"), Ff1Line("9", "202404"),
                                      Ff1Line("a", "202404"), Ff1Line("_", "202404")}));
}

TEST(MergeFF1Latest, WritesInTheFirstFilesEncodingAndKeepsLinesOfThatEncodingAsRead) {
  const std::string bom = "\xEF\xBB\xBF";
  // 87 40 (NEC circled one) and a lone lead byte must survive in a CP932 merged file.
  const std::string sjisLine = Ff1Line("2", "202404", "A", {"\x87\x40", "\x82"}, Sjis(u"ラベル"));
  const std::string utf8Line = Ff1Line("1", "202404", "A", {}, ToUtf8(u"ラベル"));
  struct Case {
    const char* name;
    std::string first, second, expected;
  };
  // In the first case the CP932 row is converted: 87 40 becomes E2 91 A0, and the lone 82, which
  // is no whole character, becomes EF BF BD, the replacement character. In the second the first
  // file has no header, so HEAD comes from the second file, without its byte order mark. In the
  // third the row with month 0 is not written, and the mark alone is left.
  const Case cases[] = {
      {"UTF-8 first", bom + Lines({"HEAD", utf8Line}), Lines({sjisLine}),
       bom +
           Lines({"HEAD", utf8Line, Ff1Line("2", "202404", "A", {"\xE2\x91\xA0", "\xEF\xBF\xBD"}, ToUtf8(u"ラベル"))})},
      {"CP932 first", Lines({sjisLine}), bom + Lines({"HEAD", utf8Line}),
       Lines({"HEAD", Ff1Line("1", "202404", "A", {}, Sjis(u"ラベル")), sjisLine})},
      {"no data, UTF-8", bom, Lines({" \t", Ff1Line("1", "0")}), bom},
      {"no data, CP932", Lines({"only a header"}), "", Lines({"only a header"})},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("in/G_FF1_1.txt", c.first);
    dir.Write("in/G_FF1_2.txt", c.second);
    Merge(Text(dir / "in"), dir / "m.txt", true, true);
    EXPECT_EQ(dir.Read("m.txt"), c.expected) << c.name;
  }
}

TEST(MergeFF1Latest, EncodingArgumentsWhenNotFollowingTheInput) {
  const std::string bom = "\xEF\xBB\xBF";
  // The label is CP932 in both runs. Its bytes are not valid UTF-8, so the second result shows
  // that the line is copied, not decoded and encoded again.
  const std::string line = Ff1Line("1", "202404", "A", {}, Sjis(u"ラベル"));
  TempDir dir;
  dir.Write("in/G_FF1_1.txt", Lines({line}));
  // CP932 fixed.
  Merge(Text(dir / "in"), dir / "sjis.txt", true, false);
  EXPECT_EQ(dir.Read("sjis.txt"), Lines({line}));
  // Nothing assumed: the file counts as UTF-8, so the merged file is UTF-8 and the line, in the
  // same encoding, keeps its bytes.
  Merge(Text(dir / "in"), dir / "utf8.txt", false, false);
  EXPECT_EQ(dir.Read("utf8.txt"), bom + Lines({line}));
}

// The output's name matches the input pattern. If it were read, number 2 would get into the merge,
// and a repeated run would feed on its own earlier result.
TEST(MergeFF1Latest, TheMergedFileItselfIsNoInput) {
  TempDir dir;
  dir.Write("in/G_FF1_1.txt", Lines({Ff1Line("1", "202404")}));
  dir.Write("in/G_FF1_all.txt", Lines({Ff1Line("2", "202405")}));
  Merge(Text(dir / "in"), dir / "in" / "G_FF1_all.txt", true, true);
  EXPECT_EQ(dir.Read("in/G_FF1_all.txt"), Lines({Ff1Line("1", "202404")}));
}

}  // namespace
}  // namespace tolvik::ff1
