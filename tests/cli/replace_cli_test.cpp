// The replace and replace2 commands, run as the clinic's scripts run them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace {

using tolvik::test::CliResult;
using tolvik::test::TempDir;

CliResult RunCli(const std::vector<std::string>& args) {
  return tolvik::test::RunCli(TOLVIK_CLI_PATH, args);
}

// The number to replace is the last field, directly before the line end, so the replacement must
// leave the CRLF intact.
const char kReShort[] = "RE,1,,,,,,,,,,,,123\r\n";

TEST(ReplaceCommand, WritesTheExportCopyAndPrintsItsPath) {
  TempDir dir;
  std::filesystem::create_directory(dir / "out");
  auto defs = dir.Write("d.csv", "123,456\r\n");
  // 0000000123 matches the definition 123 and becomes 0000000456, still ten digits wide.
  // 00000001234 merely contains 123 and must stay, as must the 9, which has no definition.
  auto input = dir.Write("kenshin.txt", "a\t0000000123\t00000001234\r\nb\t9\r\n");
  CliResult run = RunCli({"replace", "--out", (dir / "out").string(), "--defs", defs.string(), input.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "out" / "kenshinR.txt").string() + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(tolvik::test::ReadBytes(dir / "out" / "kenshinR.txt"), "a\t0000000456\t00000001234\r\nb\t9\r\n");
}

TEST(ReplaceCommand, WarningsExitOneAndErrorsExitTwo) {
  TempDir dir;
  auto defs = dir.Write("d.csv", "123,456\r\n");
  auto shortLine = dir.Write("s.txt", "a 1\r\nsingle\r\n");
  const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
      {{"replace", "--defs", "", "x.txt"}, 1, "変更定義ファイルがファイルがありません。\n"},
      {{"replace", "x.txt"}, 1, "変更定義ファイルがファイルがありません。\n"},
      {{"replace", "--defs", defs.string(), ""}, 1, "ファイルがありません。\n"},
      {{"replace", "--defs", defs.string(), dir.Write("e.txt", "").string()}, 1, "正しいFFファイルではありません。\n"},
      {{"replace", "--defs", defs.string(), shortLine.string()},
       2,
       "項目が2つに満たない行があります（2行目）：" + shortLine.string() + "\n"},
  };
  for (const auto& [args, status, err] : cases) {
    std::vector<std::string> full = args;
    // Inserted after the command name, which has to stay first; the input path stays last.
    full.insert(full.begin() + 1, {"--out", dir.path().string()});
    CliResult run = RunCli(full);
    EXPECT_EQ(run.status, status) << args.back();
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out, "");
  }
  // The first line of s.txt was valid, yet no partial copy may remain.
  EXPECT_FALSE(std::filesystem::exists(dir / "sR.txt"));
}

TEST(Replace2Command, ConvertsBothClaimFilesInOrder) {
  TempDir dir;
  auto defs = dir.Write("d.csv", "123,456\r\n");
  // Both inputs have the same file name in different folders, so the results in the shared output
  // folder are told apart by _1R and _2R.
  auto shaho = dir.Write("s/RECEIPTC.UKE", std::string("IR,1\r\n") + kReShort);
  // The trailing 0x1A byte must be missing from the converted copy.
  auto kokuho = dir.Write("k/RECEIPTC.UKE", std::string("IR,2\r\n") + kReShort + "\x1a");
  std::string out = dir.path().string();
  CliResult run = RunCli({"replace2", "--out", out, "--defs", defs.string(), shaho.string(), kokuho.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "RECEIPTC_1R.UKE").string() + "\n" + (dir / "RECEIPTC_2R.UKE").string() + "\n");
  EXPECT_EQ(dir.Read("RECEIPTC_2R.UKE"), "IR,2\r\nRE,1,,,,,,,,,,,,456\r\n");

  // An empty first path brings a warning and status 1 but does not stop the second file, whose
  // name keeps its 2.
  run = RunCli({"replace2", "--out", out, "--defs", defs.string(), "", kokuho.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイルがありません。\n");
  EXPECT_EQ(run.out, (dir / "RECEIPTC_2R.UKE").string() + "\n");

  auto broken = dir.Write("b/RECEIPTC.UKE", "IR\r\n");
  // Removes the copy left by the earlier runs; otherwise the last check could not show that an
  // error in the first file keeps the second from being converted.
  std::filesystem::remove(dir / "RECEIPTC_2R.UKE");
  run = RunCli({"replace2", "--out", out, "--defs", defs.string(), broken.string(), kokuho.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "IRレコードの項目が足りません（1行目）：" + broken.string() + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "RECEIPTC_2R.UKE"));
}

}  // namespace
