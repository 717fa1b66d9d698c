/*
 * Tests RunFF1Linkage as a whole: it checks the month entry, merges the FF1 folder into
 * G_FF1_all.txt, builds the CSV in the downloads folder and removes the merged file again. The
 * outcome comes back as a ToolRun, which the tests read as a refusal, a caught failure or a
 * success with message, output path and account. RunFixture supplies a minimal input that
 * succeeds, and each test changes one thing about it. InitFF1FolderSetting is tested apart from
 * the run.
 */
#include "ff1/ff1_run.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "ff1_fixture.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"

namespace tolvik::ff1 {
namespace {

using namespace test;

// One data line (number 1, code A, payload x) and a layout that puts payload 1 of code A into
// column 5. merged is only the path where the run keeps its intermediate file; nothing is created
// there until a test or the run does so.
struct RunFixture {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  std::filesystem::path ff1 = dir / "FF1";
  std::filesystem::path merged = ff1 / "G_FF1_all.txt";
  std::filesystem::path spec = dir.Write("siyo4.csv", Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[5] v,A,1\r\n"));

  RunFixture() {
    // Keeps the output below the temporary folder, where the tests can also check that no
    // downloads folder was created.
    ws.downloadsDir = dir / "Downloads";
    dir.Write("FF1/G_FF1_1.txt", Lines({Ff1Line("1", "202404", "A", {"x"})}));
  }
  ToolRun Run(std::u16string_view month, std::u16string_view append = u"") {
    return RunFF1Linkage(ws, month, FromPath(ff1), spec, append);
  }
};

// An empty entry is asked for; any other that is not six digits of a month, in the form it must take.
TEST(RunFF1Linkage, MonthThatIsNotSixDigitsOfAMonthOnlyPrompts) {
  // Six characters are not enough: full-width digits, a letter, a sign, and the months 00 and 13
  // are refused as well.
  for (const char16_t* month : {u"", u" \t ", u"2024-4", u"20244", u"2024040", u"202400", u"202413", u"2024/04",
                                u"２０２４０４", u"20240a", u"-20244"}) {
    RunFixture f;
    // The leftover has to survive, which shows that the entry is refused before the merge touches
    // the folder.
    f.dir.Write("FF1/G_FF1_all.txt", "left from an interrupted run");
    ToolRun r = f.Run(month);
    const bool empty = TrimView(month).empty();
    EXPECT_EQ(tolvik::test::Refusal(r), empty ? u"連携ファイル該当年月を入力してください"
                                              : u"連携ファイル該当年月を6桁の数字（例：202404）で入力してください")
        << ToUtf8(month);
    // A refused entry is shown as information and is kept apart from a caught failure.
    EXPECT_TRUE(r.As<ToolRun::Refused>() && r.As<ToolRun::Refused>()->asInformation);
    EXPECT_FALSE(tolvik::test::CaughtFailure(r));
    EXPECT_EQ(tolvik::test::Output1(r), u"");
    EXPECT_EQ(f.dir.Read("FF1/G_FF1_all.txt"), "left from an interrupted run");
    EXPECT_FALSE(std::filesystem::exists(f.ws.downloadsDir));
  }
}

TEST(RunFF1Linkage, MonthIsTakenTrimmedFromJanuaryToDecember) {
  // The first and last valid months. The data line carries 202404, so the expected dates can come
  // only from the entry.
  const std::tuple<std::u16string, std::string, std::string> cases[] = {
      {u" 202401\t", "202401_ff1all.csv", "20240101"},
      {u"199912", "199912_ff1all.csv", "19991201"},
  };
  for (const auto& [month, name, date] : cases) {
    RunFixture f;
    ToolRun r = f.Run(month);
    ASSERT_FALSE(r.Stopped()) << ToUtf8(
        tolvik::test::CaughtFailure(r).value_or(tolvik::test::Refusal(r).value_or(u"")));
    EXPECT_EQ(ToPath(tolvik::test::Output1(r)), f.ws.downloadsDir / name);
    const std::string csv = f.dir.Read(std::filesystem::path("Downloads") / name);
    // Number, empty column 1, date, empty columns 3 and 4, then x in column 5.
    EXPECT_NE(csv.find("\r\n1,," + date + ",,,x,"), std::string::npos) << csv;
  }
}

TEST(RunFF1Linkage, BlankFolderSettingTouchesNoFile) {
  for (const char16_t* folder : {u"", u"  "}) {
    RunFixture f;
    ToolRun r = RunFF1Linkage(f.ws, u"202404", folder, f.spec, u"");
    // Unlike a bad month, a blank folder is a failure with the error prefix and not a refusal.
    EXPECT_EQ(tolvik::test::CaughtFailure(r), u"エラーが発生しました:FF1フォルダが設定されていません（PARAM/SAVEFF1）");
    EXPECT_FALSE(tolvik::test::Refusal(r));
    EXPECT_FALSE(std::filesystem::exists(f.ws.downloadsDir));
  }
}

TEST(RunFF1Linkage, WritesTheCsvIntoDownloadsAndRemovesTheMergedFile) {
  RunFixture f;
  // A merged file of an interrupted run is no input: its number 2 must not appear.
  f.dir.Write("FF1/G_FF1_all.txt", Lines({Ff1Line("2", "202405", "A", {"y"})}));
  // The exact comparison below also proves that this older output is replaced and not extended.
  f.dir.Write("Downloads/202404_ff1all.csv", "older output");
  ToolRun r = f.Run(u"202404");
  ASSERT_FALSE(r.Stopped()) << ToUtf8(tolvik::test::CaughtFailure(r).value_or(u""));
  EXPECT_TRUE(r.As<ToolRun::Announced>());
  EXPECT_EQ(tolvik::test::Message(r), u"電カル連携ファイルが作成されました");
  EXPECT_EQ(ToPath(tolvik::test::Output1(r)), f.ws.downloadsDir / "202404_ff1all.csv");
  // There are 89 columns, 0 to 88. The loop adds the 83 titles after column 5, and the row gets 83
  // commas for the same empty columns.
  std::string header = "[0],[1],[2],[3],[4],[5] v";
  for (int i = 6; i < 89; ++i) header += ",[" + std::to_string(i) + "]";
  std::string row = "1,,20240401,,,x" + std::string(83, ',');
  EXPECT_EQ(f.dir.Read("Downloads/202404_ff1all.csv"), Lines({header, row}));
  EXPECT_FALSE(std::filesystem::exists(f.merged));
}

TEST(RunFF1Linkage, ReportsErrorsAndRemovesTheMergedFileInEveryCase) {
  // An empty spec keeps the layout that RunFixture wrote; any other text replaces it.
  struct Case {
    const char* name;
    std::u16string month;
    bool dropFolder;
    std::string spec;
    std::u16string append;  // {dir} stands for the test folder
    std::u16string error;   // after the prefix; {folder} stands for the FF1 folder with its separator
  };
  const Case cases[] = {
      {"no folder", u"202404", true, "", u"", u"入力フォルダが見つかりません：{folder}"},
      {"bad spec", u"202404", false, "x\r\n", u"",
       u"仕様CSVの1行目に「ヘッダー名/コード/ペイロード番号」が見つかりません。"},
      {"no appended file", u"202404", false, "", u"{dir}/earlier.csv", u"追記ファイルがありません：{dir}/earlier.csv"},
  };
  // Replaces the first occurrence of the mark and returns the text unchanged when there is none,
  // so each case can go through both fills.
  const auto fill = [](std::u16string text, std::u16string_view mark, const std::u16string& value) {
    if (auto at = text.find(mark); at != std::u16string::npos) text.replace(at, mark.size(), value);
    return text;
  };
  for (const auto& c : cases) {
    RunFixture f;
    if (c.dropFolder) std::filesystem::remove_all(f.ff1);
    if (!c.spec.empty()) tolvik::test::WriteBytes(f.spec, c.spec);
    const std::u16string dir = FromPath(f.dir.path());
    ToolRun r = f.Run(c.month, fill(c.append, u"{dir}", dir));
    // The message names the folder with the platform's separator at its end, although Run passes
    // it without one.
    const std::u16string sep(1, static_cast<char16_t>(std::filesystem::path::preferred_separator));
    const std::u16string error = fill(fill(c.error, u"{folder}", FromPath(f.ff1) + sep), u"{dir}", dir);
    EXPECT_EQ(tolvik::test::CaughtFailure(r), u"エラーが発生しました:" + error) << c.name;
    EXPECT_FALSE(tolvik::test::Refusal(r)) << c.name;
    EXPECT_EQ(tolvik::test::Output1(r), u"") << c.name;
    EXPECT_FALSE(std::filesystem::exists(f.merged)) << c.name;
    // The downloads folder is absent even when the merge succeeded and the build failed, so a
    // failed run leaves no empty folder behind.
    EXPECT_FALSE(std::filesystem::exists(f.ws.downloadsDir)) << c.name;
  }
}

TEST(RunFF1Linkage, FolderWithItsSeparatorIsTakenAsIs) {
  RunFixture f;
  // Must lead to the same result as the path without a separator that the other tests pass.
  ToolRun r = RunFF1Linkage(f.ws, u"202404", FromPath(f.ff1) + u"/", f.spec, u"");
  EXPECT_FALSE(r.Stopped()) << ToUtf8(tolvik::test::CaughtFailure(r).value_or(u""));
  EXPECT_EQ(ToPath(tolvik::test::Output1(r)), f.ws.downloadsDir / "202404_ff1all.csv");
}

TEST(FF1FolderSetting, DefaultWrittenOnlyWhenMissingOrBlank) {
  // An empty first value means that no user.ini is written at all. The second case has the key
  // with a blank value, and in the third the existing folder has to stay.
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u"C:\\ROD_UR2\\FF1"},
      {"[PARAM]\r\nSAVEFF1=  \r\n", u"C:\\ROD_UR2\\FF1"},
      {"[PARAM]\r\nSAVEFF1=/data/ff1\r\n", u"/data/ff1"},
  };
  for (const auto& [ini, folder] : cases) {
    TempDir dir;
    Workspace ws = Workspace::InFolder(dir.path());
    if (!ini.empty()) dir.Write("user.ini", ini);
    InitFF1FolderSetting(ws);
    EXPECT_EQ(settings::Ff1Folder(ws), folder);
  }
}

// The account of both steps: the merge (files, rows kept as their number's latest, older rows left
// out), then the build (patients, lines appended, numbers the receipt list exchanged). Without a file
// to append or a receipt list, their facts are not told.
TEST(RunFF1Linkage, TheAccountTellsTheMergeAndTheBuild) {
  namespace account = tolvik::test::account;
  // The fixture brings both the input files and the account expected from them, so the two have to
  // be changed together.
  const account::Fixture fixture = account::Ff1();
  TempDir dir;
  account::WriteAll(dir, fixture.inputs);
  Workspace ws = Workspace::InFolder(dir.path());
  ws.downloadsDir = dir / "Downloads";
  ToolRun run = RunFF1Linkage(ws, u"202404", FromPath(dir / "FF1"), dir / "siyo4.csv", FromPath(dir / "earlier.csv"));
  ASSERT_FALSE(run.Stopped()) << ToUtf8(tolvik::test::CaughtFailure(run).value_or(u""));
  EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));

  std::filesystem::remove(dir / "FF1" / "recelist.csv");
  run = RunFF1Linkage(ws, u"202404", FromPath(dir / "FF1"), dir / "siyo4.csv", u"");
  // Without the receipt list and the appended file only the first four entries remain, so the
  // facts about those two inputs must stay at the end of the fixture's account.
  EXPECT_EQ(account::SummaryLines(run.account),
            account::SummaryLines({fixture.account.begin(), fixture.account.begin() + 4}));
  EXPECT_TRUE(RunFF1Linkage(ws, u"202404", FromPath(dir / "none"), dir / "siyo4.csv", u"").account.empty())
      << "a failed run tells nothing";
}

}  // namespace
}  // namespace tolvik::ff1
