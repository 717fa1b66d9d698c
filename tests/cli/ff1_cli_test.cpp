/*
 * Runs the built tolvik-cli with its ff1 command and checks the exit status, both output streams
 * and the files left behind. Each test builds a Folder, which lays out the input, the layout CSV
 * and an existing out folder in a temporary directory, and then passes those paths to RunCli. The
 * status tells the outcomes apart: 0 for a written CSV, 1 for a month the user must enter again, 2
 * for an error. On success stdout holds the CSV's path alone, and the completion message goes to
 * stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace {

using tolvik::test::Sjis;
using tolvik::test::TempDir;

using CliRun = tolvik::test::CliResult;

CliRun RunCli(const TempDir&, const std::vector<std::string>& args) {
  return tolvik::test::RunCli(TOLVIK_CLI_PATH, args);
}

std::string Ff1(const std::string& id, const std::string& ym, const std::string& v) {
  return "1\t" + id + "\t" + ym + "\tA\t1\t" + v + "\t\t\t\t\t\t\t\t\tL\r\n";
}

// The members are initialised in the order they are declared, so dir must stay first: the other
// three build their paths from it, and spec also writes its file. The input holds id 7 twice,
// 202403 with "old" and 202404 with "new", so a run for 202404 shows whether the month is
// respected.
struct Folder {
  TempDir dir;
  std::string ff1 = (dir / "FF1").string();
  std::string out = (dir / "out").string();
  std::string spec = dir.Write("siyo4.csv", Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[3] v,A,1\r\n")).string();
  Folder() {
    dir.Write("FF1/G_FF1_1.txt", Ff1("7", "202403", "old") + Ff1("7", "202404", "new"));
    std::filesystem::create_directories(dir / "out");
  }
};

TEST(Ff1Command, WritesTheCsvIntoOutAndPrintsItsPath) {
  Folder f;
  // Links id 7, the last field, to C7, the first, which then opens the row in the CSV.
  f.dir.Write("FF1/recelist.csv", "C7,a,b,c,7\r\n");
  // Of this file only the second line may reach the result: its header "h" is dropped, its row
  // copied unchanged.
  f.dir.Write("earlier.csv", "h\r\nP,x,20240401\r\n");
  CliRun r = RunCli(f.dir, {"ff1", "--month", "202404", "--ff1-dir", f.ff1, "--spec", f.spec, "--out", f.out,
                            "--append", (f.dir / "earlier.csv").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, (std::filesystem::path(f.out) / "202404_ff1all.csv").string() + "\n");
  EXPECT_EQ(r.err, "電カル連携ファイルが作成されました\n");
  // The layout CSV names column 3 alone; the others keep their index in brackets, up to [88],
  // which makes 89 columns. The data row matches: 3 commas before "new" and 85 after it are 88
  // separators.
  std::string header = "[0],[1],[2],[3] v";
  for (int i = 4; i < 89; ++i) header += ",[" + std::to_string(i) + "]";
  EXPECT_EQ(f.dir.Read("out/202404_ff1all.csv"),
            header + "\r\nC7,,20240401,new" + std::string(85, ',') + "\r\nP,x,20240401\r\n");
  // The input folder must not keep a G_FF1_all.txt after the run.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "FF1" / "G_FF1_all.txt"));
}

TEST(Ff1Command, MakesAMissingOutFolderWithItsParents) {
  Folder f;
  const std::string out = (f.dir / "new" / "Downloads").string();
  CliRun r = RunCli(f.dir, {"ff1", "--month", "202404", "--ff1-dir", f.ff1, "--spec", f.spec, "--out", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, (std::filesystem::path(out) / "202404_ff1all.csv").string() + "\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(f.dir / "new" / "Downloads" / "202404_ff1all.csv"));

  // A run that stops touches nothing, the folder included.
  const std::string other = (f.dir / "other").string();
  CliRun prompt = RunCli(f.dir, {"ff1", "--month", "2024-4", "--ff1-dir", f.ff1, "--spec", f.spec, "--out", other});
  EXPECT_EQ(prompt.status, 1);
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST(Ff1Command, PromptsAndErrorsAsTheWindowDoes) {
  Folder f;
  // A blank month asks for input, a malformed one for six digits. "2024-4" has six characters but
  // not six digits, and "202413" has six digits but no such month.
  const std::pair<const char*, const char*> prompts[] = {
      {" ", "連携ファイル該当年月を入力してください\n"},
      {"2024-4", "連携ファイル該当年月を6桁の数字（例：202404）で入力してください\n"},
      {"202413", "連携ファイル該当年月を6桁の数字（例：202404）で入力してください\n"},
  };
  for (const auto& [month, prompt] : prompts) {
    CliRun r = RunCli(f.dir, {"ff1", "--month", month, "--ff1-dir", f.ff1, "--spec", f.spec, "--out", f.out});
    EXPECT_EQ(r.status, 1) << month;
    EXPECT_EQ(r.out, "") << month;
    EXPECT_EQ(r.err, prompt) << month;
  }

  // An empty --ff1-dir counts as a folder that is not set up; leaving the option out gives a
  // different message, checked at the end.
  CliRun noFolder = RunCli(f.dir, {"ff1", "--month", "202404", "--ff1-dir", "", "--spec", f.spec, "--out", f.out});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_EQ(noFolder.out, "");
  EXPECT_EQ(noFolder.err, "エラーが発生しました:FF1フォルダが設定されていません（PARAM/SAVEFF1）\n");

  // This file is deliberately not written here, so --append names a missing one, and the run must
  // fail before it leaves anything in either folder.
  const std::string earlier = (f.dir / "earlier.csv").string();
  CliRun noAppend = RunCli(
      f.dir, {"ff1", "--month", "202404", "--ff1-dir", f.ff1, "--spec", f.spec, "--out", f.out, "--append", earlier});
  EXPECT_EQ(noAppend.status, 2);
  EXPECT_EQ(noAppend.out, "");
  EXPECT_EQ(noAppend.err, "エラーが発生しました:追記ファイルがありません：" + earlier + "\n");
  EXPECT_FALSE(std::filesystem::exists(f.dir / "FF1" / "G_FF1_all.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(f.dir / "out"));

  CliRun missing = RunCli(f.dir, {"ff1", "--month", "202404", "--ff1-dir",
                                  (std::filesystem::path(f.ff1) / "none").string(), "--spec", f.spec, "--out", f.out});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  // Appending an empty path component adds the trailing separator that the message shows.
  EXPECT_EQ(missing.err, "エラーが発生しました:入力フォルダが見つかりません：" +
                             (std::filesystem::path(f.ff1) / "none" / "").string() + "\n");

  // Without --spec the layout CSV is siyo4.csv beside the program, which the test folder lacks.
  CliRun noSpec = RunCli(f.dir, {"ff1", "--month", "202404", "--ff1-dir", f.ff1, "--out", f.out});
  EXPECT_EQ(noSpec.status, 2);
  // Only the file name is compared, because the folder in the message depends on where the program
  // was built.
  EXPECT_NE(noSpec.err.find("siyo4.csv"), std::string::npos) << noSpec.err;
  EXPECT_FALSE(std::filesystem::exists(f.dir / "FF1" / "G_FF1_all.txt"));

  // --spec is absent too, yet the message is about --ff1-dir: that option is reported first.
  CliRun noDir = RunCli(f.dir, {"ff1", "--month", "202404", "--out", f.out});
  EXPECT_EQ(noDir.status, 2);
  EXPECT_EQ(noDir.err, "--ff1-dir を指定してください（tolvik-cli ff1 --help）\n");
  EXPECT_TRUE(std::filesystem::is_empty(f.dir / "out"));
}

}  // namespace
