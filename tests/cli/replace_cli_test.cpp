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

const char kReShort[] = "RE,1,,,,,,,,,,,,123\r\n";

TEST(ReplaceCommand, WritesTheExportCopyAndPrintsItsPath) {
  TempDir dir;
  std::filesystem::create_directory(dir / "out");
  auto defs = dir.Write("d.csv", "123,456\r\n");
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
    full.insert(full.begin() + 1, {"--out", dir.path().string()});
    CliResult run = RunCli(full);
    EXPECT_EQ(run.status, status) << args.back();
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "sR.txt"));
}

TEST(Replace2Command, ConvertsBothClaimFilesInOrder) {
  TempDir dir;
  auto defs = dir.Write("d.csv", "123,456\r\n");
  auto shaho = dir.Write("s/RECEIPTC.UKE", std::string("IR,1\r\n") + kReShort);
  auto kokuho = dir.Write("k/RECEIPTC.UKE", std::string("IR,2\r\n") + kReShort + "\x1a");
  std::string out = dir.path().string();
  CliResult run = RunCli({"replace2", "--out", out, "--defs", defs.string(), shaho.string(), kokuho.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "RECEIPTC_1R.UKE").string() + "\n" + (dir / "RECEIPTC_2R.UKE").string() + "\n");
  EXPECT_EQ(dir.Read("RECEIPTC_2R.UKE"), "IR,2\r\nRE,1,,,,,,,,,,,,456\r\n");

  run = RunCli({"replace2", "--out", out, "--defs", defs.string(), "", kokuho.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイルがありません。\n");
  EXPECT_EQ(run.out, (dir / "RECEIPTC_2R.UKE").string() + "\n");

  auto broken = dir.Write("b/RECEIPTC.UKE", "IR\r\n");
  std::filesystem::remove(dir / "RECEIPTC_2R.UKE");
  run = RunCli({"replace2", "--out", out, "--defs", defs.string(), broken.string(), kokuho.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "IRレコードの項目が足りません（1行目）：" + broken.string() + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "RECEIPTC_2R.UKE"));
}

// Both commands pass their input through record by record: a 64 MB input costs no more memory than a
// small one (each used to hold the whole input and the whole output). The large input is the small
// one's lines repeated, and its output must be the small one's output lines repeated as well.
TEST(ReplacePeakMemory, StaysFlatOnALargeInput) {
  struct {
    const char* command;
    const char* name;  // of the input; replace2 gets it as its 社保 file, with a one-record 国保 file
    std::string head, line;
    const char* output;
    std::string outHead, outLine;
  } const cases[] = {
      {"replace", "kenshin.txt", "ID\tCARTE\r\n", "\x8eR\x93\x63\t0000000123\t20260415\t0000000123\r\n", "kenshinR.txt",
       "ID\tCARTE\r\n", "\x8eR\x93\x63\t0000000456\t20260415\t0000000456\r\n"},
      {"replace", "utf8.txt", "\xEF\xBB\xBFID\tCARTE\n", "\xE5\xB1\xB1\xE7\x94\xB0\t0000000123\t20260415\n",
       "utf8R.txt", "ID\tCARTE\r\n", "\x8eR\x93\x63\t0000000456\t20260415\r\n"},
      {"replace2", "RECEIPTC.UKE", "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\n",
       "RE,1,1112,202604,\"YAMADA\",1,3010101,,,,,,,123,,,,\r\nHO,06139993,,123,1,3,,,,,,\r\n", "RECEIPTC_1R.UKE",
       "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\n",
       "RE,1,1112,202604,YAMADA,1,3010101,,,,,,,456,,,,\r\nHO,06139993,,123,1,3,,,,,,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + std::string(" ") + c.name);
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    const auto defs = dir.Write("defs.csv", "123,456\r\n");
    const auto small = dir.Write(std::filesystem::path("small") / c.name, c.head + c.line);
    const auto large = dir / "large" / c.name;
    const auto kokuho = dir.Write("kokuho/RECEIPTC.UKE", "IR,2\r\n");
    size_t repeats = 0;
    {
      std::string bytes = c.head;
      for (; bytes.size() < (64u << 20); ++repeats) bytes += c.line;
      dir.Write(std::filesystem::path("large") / c.name, bytes);
    }  // freed, so that the forked command does not start with it
    auto run = [&](const std::filesystem::path& input) {
      std::vector<std::string> args = {c.command, "--out",       (dir / "out").string(),
                                       "--defs",  defs.string(), input.string()};
      if (std::string(c.command) == "replace2") args.push_back(kokuho.string());
      return tolvik::test::RunCliForPeakMemory(TOLVIK_CLI_PATH, args);
    };
    const CliResult smallRun = run(small);
    EXPECT_EQ(smallRun.status, 0) << smallRun.err;
    EXPECT_EQ(dir.Read(std::filesystem::path("out") / c.output), c.outHead + c.outLine);
    const CliResult largeRun = run(large);
    EXPECT_EQ(largeRun.status, 0) << largeRun.err;
    std::string expected = c.outHead;
    for (size_t i = 0; i < repeats; ++i) expected += c.outLine;
    EXPECT_TRUE(dir.Read(std::filesystem::path("out") / c.output) == expected) << "the large output differs";
    EXPECT_LT(largeRun.peakKb - smallRun.peakKb, 16 * 1024)
        << smallRun.peakKb << " KB for the small file, " << largeRun.peakKb << " KB for 64 MB";
  }
}

}  // namespace
