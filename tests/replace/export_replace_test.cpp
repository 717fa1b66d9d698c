/*
 * Checks Cnv, which reads a text export line by line, looks up item 1 of the line as the key and
 * writes the line with that key exchanged, and ExportOutputName, which names the result. The tests
 * write input bytes to a temporary folder, run Cnv with a definition table and compare the output
 * bytes, the reported outcome or the Error. Output is CP932 with CR LF whatever the input's
 * encoding and line ends. Refused or failed runs must leave the folder as it was, including an
 * older result of the same name.
 */
#include "replace/export_replace.h"

#include <gtest/gtest.h>

#include <set>

#include "core/files/error.h"
#include "core/run/workspace.h"
#include "core/text/utf.h"
#include "support/outcome.h"
#include "support/temp_dir.h"

namespace tolvik::replace {
namespace {

using test::Sjis;
using test::TempDir;

std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Old numbers come first, then the new ones, paired by position. The new number for 0000000777
// ends in a full-width 8, which appears in the output as the CP932 bytes 82 57.
DefinitionTable Table() {
  return {{u"0000000123", u"A000000001", u"0000000777", u"0000000555"},
          {u"0000000456", u"0000000002", u"00000000\uFF18", u"0000000666"}};
}

struct LineCase {
  const char* what;
  std::string in;   // one input line, without its break
  std::string out;  // the output line, without CR LF
};

TEST(Cnv, ExchangesTheKeyWhereItStandsAsAWholeToken) {
  // Items count from 0, so the key is the second item of a line. It is looked up with letter case
  // ignored but exchanged only where the line spells it the same way: with the key a000000001, a
  // later A000000001 stays. In "x y" followed by a tab and 0000000123 the blank separates too, so
  // item 1 is y, which has no definition, and the number stays.
  const LineCase cases[] = {
      {"key in item 1 and again later", "x\t0000000123\ty\t0000000123", "x\t0000000456\ty\t0000000456"},
      {"longer number holding the key stays", "x\t0000000123\t00000001234\t10000000123",
       "x\t0000000456\t00000001234\t10000000123"},
      {"bounded by quotes, commas, blanks", "x,0000000123,\"0000000123\" 0000000123\x01",
       "x,0000000456,\"0000000456\" 0000000456\x01"},
      {"a key without zero fill has no definition", "x\t123\t0000000123", "x\t123\t0000000123"},
      {"empty item 1", "x,,0000000123", "x,,0000000123"},
      {"the line's own spelling is exchanged", "x a000000001 A000000001 a000000001",
       "x 0000000002 A000000001 0000000002"},
      {"blanks before the first item are absorbed", "  x  0000000123", "  x  0000000456"},
      {"quoted item 1 with blanks, trimmed", "x \" 0000000123 \"", "x \" 0000000456 \""},
      {"an item of a first field with a space", "x y\t0000000123", "x y\t0000000123"},
      {"the new number is written in CP932", "x\t0000000777", "x\t00000000\x82\x57"},
      {"untouched bytes stay, invalid ones too", "\x82\xA0\x85\x40\x81\tz", "\x82\xA0\x85\x40\x81\tz"},
      {"exchanged line keeps its other bytes", "\x82\xA0\t0000000555\t\xFD\xFE", "\x82\xA0\t0000000666\t\xFD\xFE"},
      {"overlapping candidates found left to right", "x 0000000555 00000005550000000555 0000000555",
       "x 0000000666 00000005550000000555 0000000666"},
  };
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  DefinitionTable table = Table();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second line's key has no definition, so it checks that a line after an exchanged one
    // passes through unchanged.
    auto file = dir.Write("in/kenshin.txt", c.in + "\r\n" + "first second\r\n");
    ToolRun r = Cnv(ws, file, table);
    ASSERT_FALSE(tolvik::test::Refusal(r));
    EXPECT_EQ(dir.Read("kenshinR.txt"), c.out + "\r\nfirst second\r\n");
  }
}

TEST(Cnv, ReportsTheOutputAndWritesEveryLineWithCrLf) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "prog");
  std::filesystem::create_directory(ws.outputDir);
  // The three lines end in LF, a lone CR and the end of the file; all must come out ending in CR
  // LF. Here a lone CR does end a line.
  auto file = dir.Write("KENSHIN.TXT", "a 0000000123\nb c\rd 0000000123");
  ToolRun r = Cnv(ws, file, Table());
  EXPECT_FALSE(tolvik::test::Refusal(r));
  EXPECT_EQ(tolvik::test::Output1(r), u"KENSHINR.TXT");
  EXPECT_EQ(tolvik::test::Message(r), u"KENSHINR.TXTが作成されました");
  EXPECT_EQ(tolvik::test::Output2(r), u"");
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "KENSHINR.TXT"), "a 0000000456\r\nb c\r\nd 0000000456\r\n");
}

TEST(Cnv, ReadsMarkedUnicodeFilesAndWritesCp932) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  struct {
    const char* what;
    std::string bytes;
    std::u16string out;
  } const cases[] = {
      {"utf-8",
       "\xEF\xBB\xBF"
       "\xE3\x81\x82 0000000123\n",
       u"\u3042 0000000456\r\n"},
      {"utf-16",
       std::string("\xFF\xFE"
                   "B\0 \0"
                   "1\0"
                   "2\0"
                   "3\0\n\0",
                   14),
       u"B \u3042\r\n"},
  };
  // The utf-8 case meets the zero-filled entry and the utf-16 case the plain 123, so each marked
  // file must be decoded before its key can be found.
  DefinitionTable table{{u"0000000123", u"123"}, {u"0000000456", u"\u3042"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun r = Cnv(ws, dir.Write("u.txt", c.bytes), table);
    ASSERT_FALSE(tolvik::test::Refusal(r));
    EXPECT_EQ(dir.Read("uR.txt"), Sjis(c.out));
  }
}

TEST(Cnv, WarnsAndWritesNothingForAMissingOrEmptyInput) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  const std::pair<std::filesystem::path, std::u16string> cases[] = {
      {dir / "none.txt", u"ファイルがありません。"},
      {std::filesystem::path(), u"ファイルがありません。"},
      {dir.Write("empty.txt", ""), u"正しいFFファイルではありません。"},
  };
  for (const auto& [file, warning] : cases) {
    ToolRun r = Cnv(ws, file, Table());
    ASSERT_TRUE(tolvik::test::Refusal(r));
    EXPECT_EQ(*tolvik::test::Refusal(r), warning);
    // A refused run reports no output name, so a caller is not pointed to a file that was not
    // written.
    EXPECT_EQ(tolvik::test::Output1(r), u"");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "emptyR.txt"));
}

TEST(Cnv, ALineOfFewerThanTwoItemsEndsTheRunWithoutOutput) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // Stands for the result of an earlier run; it must keep its bytes when a later run fails.
  dir.Write("kR.txt", "old");
  for (std::string bytes : {"a 0000000123\r\n\r\nb c\r\n", "a b\r\n  single \r\n", "a b\r\n\"x y\"\r\n"}) {
    auto file = dir.Write("k.txt", bytes);
    try {
      Cnv(ws, file, Table());
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const Error& e) {
      EXPECT_NE(e.text().find(u"2行目"), std::u16string::npos);
      EXPECT_NE(e.text().find(u"k.txt"), std::u16string::npos);
    }
    EXPECT_EQ(dir.Read("kR.txt"), "old");
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"k.txt", "kR.txt"}));  // no temporary file left
  }
}

// An output folder that cannot take the file is met only by an input that would be written: an input
// that ends in a warning or at a short line reports that, as it does with a usable folder.
TEST(Cnv, AnUnusableOutputFolderIsReportedAfterTheInput) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "missing");
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u"正しいFFファイルではありません。"},
      {"a 0000000123\r\nsingle\r\nb c\r\n", u"項目が2つに満たない行があります（2行目）："},
      {"a 0000000123\r\nb c\r\n", u"ファイルを作成できません：" + FromPath(dir / "missing" / "kR.txt")},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(bytes);
    std::u16string reported;
    try {
      ToolRun r = Cnv(ws, dir.Write("k.txt", bytes), Table());
      reported = tolvik::test::Refusal(r).value_or(u"no warning");
    } catch (const Error& e) {
      reported = e.text();
    }
    EXPECT_EQ(reported.substr(0, text.size()), text);
  }
  // Cnv must not create the missing folder in order to write there.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(ExportOutputName, NeverEqualsTheInputsName) {
  // An exact .txt gets an R before it wherever it occurs, even inside a longer ending: a.txt.txt
  // gives aR.txtR.txt and x.txtfile gives xR.txtfile. Other names get the R before the last
  // extension, so a.b.csv gives a.bR.csv, or at the end if they have none; the dot that begins
  // .profile starts no extension.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"kenshin.txt", u"kenshinR.txt"}, {u"a.txt.txt", u"aR.txtR.txt"},  {u"KENSHIN.TXT", u"KENSHINR.TXT"},
      {u"a.b.csv", u"a.bR.csv"},         {u"noext", u"noextR"},           {u".profile", u".profileR"},
      {u"x.txtfile", u"xR.txtfile"},     {u"データ.TSV", u"データR.TSV"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExportOutputName(in), out);
}

}  // namespace
}  // namespace tolvik::replace
