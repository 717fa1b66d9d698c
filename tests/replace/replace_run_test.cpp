/*
 * Runs the replacement on files in a temporary folder and checks the boxes shown, the bytes
 * written and the accounts kept. A run reads its definitions into the table the caller passes,
 * then converts the input and hands its outcomes to the reporter as ToolRuns. RunReplace takes one
 * export file; RunReplace2 takes the 社保 file and then the 国保 file. Refusals arrive through the
 * reporter, while a malformed record throws Error.
 */
#include "replace/replace_run.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"
#include "support/temp_dir.h"

namespace tolvik::replace {
namespace {

using test::TempDir;

// What the window would show, in order: "W:" + a warning box, or "R:" + the result message.
struct Shown {
  std::vector<std::u16string> boxes;
  // The returned function keeps a pointer to this object, so the Shown must outlive it. An outcome
  // with neither a refusal nor a message is kept as a bare "R:".
  StepReporter Reporter() {
    return [this](const ToolRun& r) {
      boxes.push_back(tolvik::test::Refusal(r) ? u"W:" + *tolvik::test::Refusal(r) : u"R:" + tolvik::test::Message(r));
    };
  }
};

const char kRe123[] = "RE,1,,,,,,,,,,,,123\r\n";

TEST(RunReplace, MissingDefinitionsStopBeforeTheConversion) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  auto input = dir.Write("k.txt", "a 0000000123\r\n");
  auto shaho = dir.Write("S.UKE", "IR,1\r\n");
  // The table starts with an old entry to show that a failed read also clears it; otherwise a
  // later run could exchange numbers by old definitions.
  DefinitionTable table{{u"stale"}, {u"stale"}};
  Shown shown;
  RunReplace(ws, dir / "none.csv", input, table, shown.Reporter());
  // An empty path is refused like a missing file, with one box for the pair, not one for each
  // claim file.
  RunReplace2(ws, std::filesystem::path(), shaho, shaho, table, shown.Reporter());
  EXPECT_EQ(shown.boxes, (std::vector<std::u16string>{u"W:変更定義ファイルがファイルがありません。",
                                                      u"W:変更定義ファイルがファイルがありません。"}));
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(std::filesystem::is_empty(ws.outputDir));
}

TEST(RunReplace, ReadsTheDefinitionsThenConvertsTheExportFile) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  auto defs = dir.Write("d.csv", "123,456\r\n");
  Shown shown;
  DefinitionTable table;
  // The definition's 123 meets the ten-digit 0000000123, and 456 is written back padded to
  // 0000000456, so the line keeps its length.
  RunReplace(ws, defs, dir.Write("k.txt", "a 0000000123\r\n"), table, shown.Reporter());
  RunReplace(ws, defs, dir / "none.txt", table, shown.Reporter());
  EXPECT_EQ(shown.boxes, (std::vector<std::u16string>{u"R:kR.txtが作成されました", u"W:ファイルがありません。"}));
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "kR.txt"), "a 0000000456\r\n");
}

TEST(RunReplace2, ConvertsTheShahoFileThenTheKokuhoFileWithTheSameDefinitions) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  auto defs = dir.Write("d.csv", "123,456\r\n");
  // Both inputs have the same file name, so only _1R and _2R keep their results apart in the one
  // output folder.
  auto shaho = dir.Write("s/RECEIPTC.UKE", std::string("IR,1\r\n") + kRe123);
  auto kokuho = dir.Write("k/RECEIPTC.UKE", std::string("IR,2\r\n") + kRe123);
  auto empty = dir.Write("e/RECEIPTC.UKE", "");
  Shown shown;
  DefinitionTable table;
  RunReplace2(ws, defs, shaho, kokuho, table, shown.Reporter());
  // A missing 社保 file only gives a box, and the 国保 file is still converted.
  RunReplace2(ws, defs, dir / "none.UKE", kokuho, table, shown.Reporter());
  RunReplace2(ws, defs, empty, empty, table, shown.Reporter());
  EXPECT_EQ(shown.boxes, (std::vector<std::u16string>{
                             u"R:RECEIPTC_1R.UKEが作成されました",
                             u"R:RECEIPTC_2R.UKEが作成されました",
                             u"W:ファイルがありません。",
                             u"R:RECEIPTC_2R.UKEが作成されました",
                             u"W:社保のレセ電データではありません。",
                             u"W:国保のレセ電データではありません。",
                         }));
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "RECEIPTC_1R.UKE"), "IR,1\r\nRE,1,,,,,,,,,,,,456\r\n");
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "RECEIPTC_2R.UKE"), "IR,2\r\nRE,1,,,,,,,,,,,,456\r\n");
}

TEST(RunReplace2, AnErrorInTheShahoFileLeavesTheKokuhoFileUnconverted) {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  auto defs = dir.Write("d.csv", "");  // no usable line: files are still converted
  auto shaho = dir.Write("S.UKE", "IR,1\r\nRE,1\r\n");
  auto kokuho = dir.Write("K.UKE", std::string("IR,2\r\n") + kRe123);
  Shown shown;
  DefinitionTable table;
  // The RE record ends before the chart number. The error leaves RunReplace2 before any box, and
  // no partial output stays behind for the IR line already read.
  EXPECT_THROW(RunReplace2(ws, defs, shaho, kokuho, table, shown.Reporter()), Error);
  EXPECT_TRUE(shown.boxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(ws.outputDir));
  // The 国保 file stands in the first place here and still becomes K_2R.UKE: the suffix follows the
  // file, not the argument's position.
  RunReplace2(ws, defs, kokuho, dir / "none.UKE", table, shown.Reporter());
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "K_2R.UKE"), std::string("IR,2\r\n") + kRe123);
}

TEST(CheckClaimSelection, NamesTheClaimFilesNotChosen) {
  // A name of only blanks or tabs counts as not chosen, and two missing files share one warning.
  const std::tuple<std::u16string, std::u16string, std::optional<std::u16string>> cases[] = {
      {u"s.UKE", u"k.UKE", std::nullopt},
      {u" ", u"k.UKE", u"社保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
      {u"s.UKE", u"", u"国保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
      {u"", u"\t", u"社保および国保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
  };
  for (const auto& [shaho, kokuho, warning] : cases) EXPECT_EQ(CheckClaimSelection(shaho, kokuho), warning);
}

// Each file's account in both modes: the definitions read, what was written and exchanged, and the
// numbers without a definition, each once in the order first met (letter case ignored, as looked up).
TEST(RunReplace, EachFilesAccountTellsTheNumbersExchangedAndThoseWithoutADefinition) {
  namespace account = tolvik::test::account;
  const account::Fixture exportFile = account::ExportReplace();
  TempDir dir;
  account::WriteAll(dir, exportFile.inputs);
  account::WriteAll(dir, account::ClaimFiles());
  dir.Write("claim-defs.csv", account::kClaimDefinitions);
  Workspace ws = Workspace::InFolder(dir / "out");
  std::filesystem::create_directory(ws.outputDir);
  std::vector<RunAccount> accounts;
  const StepReporter keep = [&](const ToolRun& r) { accounts.push_back(r.account); };
  DefinitionTable table;

  RunReplace(ws, dir / "defs.csv", dir / "kenshin.txt", table, keep);
  RunReplace2(ws, dir / "claim-defs.csv", dir / "shaho.UKE", dir / "kokuho.UKE", table, keep);
  // One account comes from RunReplace and two from RunReplace2. ASSERT stops the test on another
  // count, as the lines below index the vector.
  ASSERT_EQ(accounts.size(), 3u);
  EXPECT_EQ(account::SummaryLines(accounts[0]), account::SummaryLines(exportFile.account));
  // Of the charts 123-01, 456-02, 789 and 123-01 only 789 has a definition: one receipt exchanged,
  // two numbers listed.
  EXPECT_EQ(account::SummaryLines(accounts[1]), account::SummaryLines(account::ReplacedShaho()));
  EXPECT_EQ(account::SummaryLines(accounts[2]), account::SummaryLines(account::ReplacedKokuho()));
}

}  // namespace
}  // namespace tolvik::replace
