/*
 * Runs the checkup conversion tools against files in temporary folders: picking the year-month out
 * of an FF file, writing the linkage CSV, copying a source with its second column emptied, and the
 * pelmora export. Inputs are written as raw bytes, a Workspace is pointed at a folder, a tool
 * runs, and both the returned result and what is left on disk are compared. Three kinds of failure
 * are kept apart: a refusal with a warning, a console line in the result, and a thrown Error. The
 * account tests compare a run's summary lines with those stored in a fixture.
 */
#include "checkup/convert2.h"

#include <gtest/gtest.h>

#include "checkup/pelmora.h"
#include "checkup/source_anonymizer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/utf.h"
#include "ff_fixture.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"

namespace tolvik::checkup {
namespace {

using namespace test;

TEST(ChooseFfFile, TakesTheYearMonthFromTheSecondLine) {
  TempDir dir;
  auto choose = [&](const std::string& bytes) { return ChooseFfFile(FromPath(dir.Write("ff.txt", bytes))); };
  // The fourth field is returned as read, leading blank included; nothing is trimmed at this step.
  EXPECT_EQ(choose("h\r\n1\t2\t3\t 202405\t5\r\n").value(), u" 202405");
  EXPECT_EQ(choose("h\r\n1\t2\t3\t202405").value(), u"202405");
  // A lone CR ends a line too, and a fourth field that is there but empty counts as a value, not
  // as a refusal.
  EXPECT_EQ(choose("h\r1\t2\t3\t").value(), u"");
  const std::u16string utf16 = u"h\n1\t2\t3\t4";
  // The bytes FF FE mark UTF-16 little-endian. The string's memory is copied as it lies, two bytes
  // per unit, so this input is right only on a little-endian host.
  EXPECT_EQ(choose("\xFF\xFE" + std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2)).value(),
            u"4");
  // The third input has four fields on its third line, but it is still refused because the second
  // line has three. Later lines cannot make up for the second.
  for (const std::string& bad : {std::string(""), std::string("h\r\n"), std::string("h\r\n1\t2\t3\r\n4\t5\t6\t7")}) {
    auto choice = choose(bad);
    ASSERT_TRUE(choice.refused()) << bad;
    EXPECT_EQ(choice.warning(), kNotFfFile) << bad;
  }
  // An empty path is refused like a wrong file, while a path to a file that does not exist throws.
  EXPECT_EQ(ChooseFfFile(u"").warning(), kNotFfFile);
  EXPECT_THROW(ChooseFfFile(FromPath(dir / "missing.txt")), Error);
  EXPECT_EQ(GetNgt(u"a\tb\tc"), std::nullopt);
  // The third tab decides: without it there is no value, with it an empty fourth field gives an
  // empty string. The text after the fourth tab plays no part.
  EXPECT_EQ(GetNgt(u"a\tb\tc\t\td"), std::u16string());
}

TEST(CreateLinkageCsv, TheYearMonthChoosesTheLayout) {
  struct Case {
    std::u16string yearMonth;
    size_t columns;
  };
  // The switch lies between 202605 (89 columns) and 202606 (100 columns). A leading blank does not
  // hide a new month, and an empty or non-numeric value falls back to the 89-column layout.
  for (const Case& c : {Case{u"202605", 89}, Case{u"202606", 100}, Case{u" 202606", 100}, Case{u"", 89},
                        Case{u"abc", 89}, Case{u"202701", 100}}) {
    TempDir dir;
    auto ws = Workspace::InFolder(dir.path());
    // The list is named but not written here, so these runs also show that a conversion succeeds
    // without it.
    ws.receiptList = dir / "recelist.csv";
    dir.Write("output.tsv", "old export");
    // The file says 202605 in every case, so a 100-column result can come only from the year-month
    // passed as an argument.
    auto ff = dir.Write("ff.txt", CrLf({"h", FfLine(141, {{0, "1"}, {3, "202605"}})}));
    ToolRun r = CreateLinkageCsv(ws, FromPath(ff), c.yearMonth);
    // The year-month goes into the file name unchanged: a leading blank stays, and an empty value
    // gives _carte.csv.
    EXPECT_EQ(tolvik::test::Output1(r), c.yearMonth + u"_carte.csv");
    EXPECT_EQ(tolvik::test::Message(r), c.yearMonth + u"_carte.csvが作成されました");
    EXPECT_EQ(tolvik::test::Output2(r), u"");
    auto lines = test::Lines(dir.Read(ToPath(tolvik::test::Output1(r))));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(test::Split(lines[0], ',').size(), c.columns) << ToUtf8(c.yearMonth);
    // The old pelmora export survives the 100-column layout and is removed by the 89-column one.
    EXPECT_EQ(std::filesystem::exists(dir / "output.tsv"), c.columns == 100) << ToUtf8(c.yearMonth);
  }
  TempDir dir;
  auto ws = Workspace::InFolder(dir.path());
  auto ff = dir.Write("ff.txt", "h\r\n");
  EXPECT_THROW(CreateLinkageCsv(ws, FromPath(ff), u"2024/05"), Error);
  // Called directly, an empty path throws; CreateLinkageCsvFromBox answers the same input with a
  // warning instead.
  EXPECT_THROW(CreateLinkageCsv(ws, u"", u"202405"), Error);
  // The one entry is ff.txt itself, so neither failed call left an output file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CreateLinkageCsvFromBox, TakesMonthAndLayoutFromTheFileTheBoxNamesNow) {
  struct Case {
    const char* what;
    std::u16string box;
    std::optional<std::u16string> warning;
    std::u16string written;
    size_t columns;
  };
  TempDir dir;
  // Output gets a folder of its own, so the emptiness check below is not disturbed by the input
  // files.
  auto ws = Workspace::InFolder(dir.path() / "out");
  std::filesystem::create_directory(ws.outputDir);
  ws.receiptList = dir / "recelist.csv";
  auto oldFf = FromPath(dir.Write("old.txt", CrLf({"h", FfLine(141, {{0, "1"}, {3, "202605"}})})));
  // Four fields are enough for a data line: the columns this short line lacks do not stop the
  // 100-column layout from being written.
  auto newFf = FromPath(dir.Write("new.txt", CrLf({"PT_0001\tx\tx\tIO_0001", FfLine(4, {{0, "1"}, {3, "202606"}})})));
  auto oneLine = FromPath(dir.Write("one.txt", "h\r\n"));
  auto threeFields = FromPath(dir.Write("three.txt", "h\r\n1\t2\t3\r\n"));
  const Case cases[] = {
      {"old layout", oldFf, std::nullopt, u"202605_carte.csv", 89},
      {"new layout", newFf, std::nullopt, u"202606_carte.csv", 100},
      {"empty box", u"", kNoFileChosen, u"", 0},
      {"blank box", u"  ", kNoFileChosen, u"", 0},
      {"one line", oneLine, kNotFfFile, u"", 0},
      {"no year-month field", threeFields, kNotFfFile, u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is made afresh for each case; otherwise a CSV from an earlier case would break
    // the check that a refused run writes nothing.
    std::filesystem::remove_all(ws.outputDir);
    std::filesystem::create_directory(ws.outputDir);
    ToolRun r = CreateLinkageCsvFromBox(ws, c.box);
    // An empty optional stands for no refusal, so this one comparison covers the successful cases
    // as well as the refused ones.
    EXPECT_EQ(tolvik::test::Refusal(r), c.warning);
    EXPECT_EQ(tolvik::test::Output1(r), c.written);
    if (c.written.empty()) {
      EXPECT_TRUE(std::filesystem::is_empty(ws.outputDir)) << "nothing written";
      continue;
    }
    auto lines = test::Lines(tolvik::test::ReadBytes(ws.outputDir / ToPath(c.written)));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(test::Split(lines[0], ',').size(), c.columns);
  }
  EXPECT_THROW(CreateLinkageCsvFromBox(ws, FromPath(dir / "missing.txt")), Error);
}

// An old-layout run removes the folder's pelmora export: the window first, the CLI only after the
// conversion succeeded. The run fails here because its output name is taken by a folder.
TEST(CreateLinkageCsv, WhenTheOldLayoutRemovesThePelmoraExport) {
  const std::tuple<PelmoraRemoval, bool, bool> cases[] = {
      // removal, the run fails, output.tsv left
      {PelmoraRemoval::First, false, false},
      {PelmoraRemoval::First, true, false},
      {PelmoraRemoval::AfterSuccess, false, false},
      {PelmoraRemoval::AfterSuccess, true, true},
  };
  for (const auto& [removal, fails, left] : cases) {
    TempDir dir;
    auto ws = Workspace::InFolder(dir.path());
    dir.Write("output.tsv", "old export");
    if (fails) std::filesystem::create_directory(dir / "202605_carte.csv");
    auto ff = dir.Write("ff.txt", CrLf({"h", FfLine(141, {{0, "1"}, {3, "202605"}})}));
    if (fails)
      EXPECT_THROW(CreateLinkageCsv(ws, FromPath(ff), u"202605", removal), Error);
    else
      CreateLinkageCsv(ws, FromPath(ff), u"202605", removal);
    // With removal first, a failed run still costs the old export, although no new file was
    // written. With removal after success, the failure comes before the removal and the export
    // stays.
    EXPECT_EQ(std::filesystem::exists(dir / "output.tsv"), left) << fails;
  }
}

TEST(AnonymizeSource, EmptiesTheNameFieldOfDataLines) {
  // The suffix goes before the extension. With lower-case .txt it goes before every occurrence, so
  // a.txt.txt becomes aano.txtano.txt; otherwise the last dot counts, so FF.v1.tsv becomes
  // FF.v1ano.tsv. A leading dot does not start an extension, and a name without one gets the
  // suffix at its end.
  const std::pair<std::u16string, std::u16string> names[] = {
      {u"FF202405.txt", u"FF202405ano.txt"}, {u"a.txt.txt", u"aano.txtano.txt"}, {u"FF202405.TXT", u"FF202405ano.TXT"},
      {u"FF.v1.tsv", u"FF.v1ano.tsv"},       {u"FF202405", u"FF202405ano"},      {u".hidden", u".hiddenano"},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(AnonymizedName(in), out);

  TempDir dir;
  auto ws = Workspace::InFolder(dir.path() / "out");
  std::filesystem::create_directory(ws.outputDir);
  const std::string name = Sjis(u"山田");
  // One input mixes the awkward lines: a header that holds the name, a line ending in LF, one
  // without tabs, an empty one, and a last line with no line end.
  auto ff = dir.Write("FF202405.TXT", "id\t" + name + "\tx\r\n123\t" + name + "\tx\nno-tab\r\n\r\n\xFD\t\t\xFD\t");
  ToolRun r = AnonymizeSource(ws, FromPath(ff));
  EXPECT_EQ(tolvik::test::Output1(r), u"FF202405ano.TXT");
  EXPECT_EQ(tolvik::test::Message(r), u"FF202405ano.TXTが作成されました");
  // The header keeps its name, the data line loses it, and each line now ends in CR LF, the last
  // one included. The \xFD bytes must come out unchanged, so the copy cannot go through a lossy
  // text conversion.
  EXPECT_EQ(tolvik::test::ReadBytes(ws.outputDir / "FF202405ano.TXT"),
            "id\t" + name + "\tx\r\n123\t\tx\r\nno-tab\r\n\r\n\xFD\t\t\xFD\t\r\n");
  EXPECT_EQ(tolvik::test::Refusal(AnonymizeSource(ws, u"  ")), kNoFileChosen);
  EXPECT_THROW(AnonymizeSource(ws, FromPath(dir / "missing.txt")), Error);
}

TEST(BlankSecondColumn, EmptiesTheBytesBetweenTheFirstTwoTabs) {
  // With no second tab the blanking runs to the end of the line, so a, tab, b becomes a, tab. In
  // the last pair a two-byte character is removed whole, and the lone \x81 after the second tab
  // stays.
  const std::pair<std::string, std::string> lines[] = {
      {"a\tb", "a\t"},
      {"a\t", "a\t"},
      {"\tb\tc", "\t\tc"},
      {"a\tb\tc\td", "a\t\tc\td"},
      {"a\t\t", "a\t\t"},
      {"no tab", "no tab"},
      {"", ""},
      {"a\t\x82\xA0\t\x81", "a\t\t\x81"},
  };
  std::string in = "h\tname\r\n";
  std::string expected = in;
  // Data lines go in with LF and are expected back with CR LF. The header was put into both
  // strings before the loop, so it must come through with its second column intact.
  for (const auto& [line, blanked] : lines) {
    in += line + "\n";
    expected += blanked + "\r\n";
  }
  TempDir dir;
  BlankSecondColumn(dir.Write("ff.txt", in), dir / "copy.txt");
  EXPECT_EQ(dir.Read("copy.txt"), expected);

  // An empty file stays empty: no line end is added where there was no line.
  BlankSecondColumn(dir.Write("empty.txt", ""), dir / "empty-copy.txt");
  EXPECT_EQ(dir.Read("empty-copy.txt"), "");
  const std::u16string utf16 = u"h\tx\r1\t山田\t2";
  BlankSecondColumn(
      dir.Write("utf16.txt", "\xFF\xFE" + std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2)),
      dir / "utf16-copy.txt");
  // The UTF-16 input comes back as single bytes without the leading mark, and its lone CR has
  // become CR LF.
  EXPECT_EQ(dir.Read("utf16-copy.txt"), "h\tx\r\n1\t\t2\r\n");
}

// A failed write of the export is a console line like any other failure; nothing is left beside it.
TEST(Pelmora, AFailedWriteIsReportedAndLeavesNoFile) {
  TempDir dir;
  auto ws = Workspace::InFolder(dir.path() / "out");
  // A folder already holds the export's name, so the file cannot be written there.
  std::filesystem::create_directories(ws.outputDir / "output.tsv");
  auto in = dir.Write("ff.txt", CrLf({"a\tb", "1\t2"}));
  ToolRun r = RunPelmoraExport(ws, FromPath(in), dir.Write("pelmora.csv", "b,\r\n"));
  // The failure arrives in the result, with an empty output name, where CreateLinkageCsv would
  // throw.
  EXPECT_EQ(tolvik::test::Output1(r), u"");
  ASSERT_TRUE(tolvik::test::ConsoleLine(r));
  EXPECT_EQ(tolvik::test::ConsoleLine(r)->substr(0, 7), u"Error: ");
  EXPECT_NE(tolvik::test::ConsoleLine(r)->find(u"output.tsv"), std::u16string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ws.outputDir), {}), 1) << "only the folder";
}

TEST(Pelmora, RenamesAndDropsColumnsByTheMapping) {
  TempDir dir;
  auto ws = Workspace::InFolder(dir.path());
  const std::string ff =
      CrLf({Sjis(u"カルテ番号\t患者氏名\t 年月 \t郵便"), Sjis(u"1\t山田\t202405\t1234567\textra"), "", "2"});
  auto in = dir.Write("ff.txt", ff);
  // The mapping packs in the edge cases: a byte order mark, an empty target that drops the column,
  // blanks around names, a surplus third field, an empty key, and a repeated key whose later
  // target YM2 wins over YM.
  auto mapping = dir.Write("pelmora.csv", "\xEF\xBB\xBF" + ToUtf8(u"患者氏名,\r\n カルテ番号 , ID ,ignored\r\n,X\r\n"
                                                                  u"年月,YM\r\n年月,YM2\r\n郵便\r\n"));
  ToolRun r = RunPelmoraExport(ws, FromPath(in), mapping);
  EXPECT_EQ(tolvik::test::Output1(r), kPelmoraOutput);
  EXPECT_TRUE(r.As<ToolRun::Quiet>());
  EXPECT_FALSE(r.Stopped());
  EXPECT_EQ(dir.Read("output.tsv"), CrLf({"ID\tYM2", "1\t202405", "", "2"}));

  auto empty = dir.Write("empty.txt", "");
  // The export of the run above must go first, or the check below could not show that an empty
  // input writes nothing.
  std::filesystem::remove(dir / "output.tsv");
  EXPECT_EQ(tolvik::test::Output1(RunPelmoraExport(ws, FromPath(empty), mapping)), u"");
  EXPECT_FALSE(std::filesystem::exists(dir / "output.tsv"));
  ToolRun missing = RunPelmoraExport(ws, FromPath(in), dir / "none.csv");
  EXPECT_EQ(tolvik::test::Output1(missing), u"");
  ASSERT_TRUE(tolvik::test::ConsoleLine(missing));
  EXPECT_TRUE(missing.Stopped());
  EXPECT_EQ(tolvik::test::ConsoleLine(missing)->substr(0, 7), u"Error: ");
  EXPECT_GT(tolvik::test::ConsoleLine(missing)->size(), 7u);
  // A byte order mark is removed only at the very start, before the blanks are trimmed. With a
  // blank in front of it, the mark stays as part of the key.
  EXPECT_EQ(NormalizeKey(u"\uFEFF  key\t"), u"key");
  EXPECT_EQ(NormalizeKey(u" \uFEFFkey"), u"\uFEFFkey");
}

// The accounts of the window's three writing buttons, each on its own fixture: the linkage file in
// both layouts (the receipt list's fact only where there is a list), the anonymised copy, the
// pelmora export.
TEST(CreateLinkageCsv, TheAccountTellsTheLinesWrittenAndTheValuesTheChecksEmptied) {
  namespace account = tolvik::test::account;
  for (const account::Fixture& fixture : {account::Convert2Old(), account::Convert2New()}) {
    TempDir dir;
    account::WriteAll(dir, fixture.inputs);
    Workspace ws = Workspace::InFolder(dir / "out");
    std::filesystem::create_directories(ws.outputDir);
    ws.receiptList = dir / "recelist.csv";
    ToolRun run = CreateLinkageCsvFromBox(ws, FromPath(dir / "FF.txt"));
    ASSERT_FALSE(run.Stopped());
    EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));
    if (std::filesystem::exists(ws.receiptList)) {
      std::filesystem::remove(ws.receiptList);
      RunAccount withoutList = fixture.account;
      // This drops the last fact of the expected account, so the fixture must keep the receipt
      // list's fact in last place.
      withoutList.pop_back();
      EXPECT_EQ(account::SummaryLines(CreateLinkageCsvFromBox(ws, FromPath(dir / "FF.txt")).account),
                account::SummaryLines(withoutList));
    }
  }
}

TEST(AnonymizeSource, TheAccountTellsTheLinesWrittenAndTheNamesEmptied) {
  namespace account = tolvik::test::account;
  const account::Fixture fixture = account::SourceAnonymizer();
  TempDir dir;
  account::WriteAll(dir, fixture.inputs);
  ToolRun run = AnonymizeSource(Workspace::InFolder(dir.path()), FromPath(dir / "FF202607.txt"));
  EXPECT_EQ(tolvik::test::Output1(run), u"FF202607ano.txt");
  EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));
}

TEST(Pelmora, TheAccountTellsTheLinesWrittenAndTheColumnsRenamedAndDropped) {
  namespace account = tolvik::test::account;
  const account::Fixture fixture = account::Pelmora();
  TempDir dir;
  account::WriteAll(dir, fixture.inputs);
  ToolRun run = RunPelmoraExport(Workspace::InFolder(dir.path()), FromPath(dir / "FF.txt"), dir / "pelmora.csv");
  // Short lines stay short here too. The tabs in these literals are real tab characters, so an
  // editor that turns tabs into spaces would break the test.
  EXPECT_EQ(dir.Read("output.tsv"),
            CrLf({"A	C	d	e	f", "1	3	4	5	6", "1", "", "x"}));
  EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));
}

}  // namespace
}  // namespace tolvik::checkup
