// --summary: a run's account on stderr after what the run prints, and nothing else changed.

#include <gtest/gtest.h>

#include "cli/invocation.h"
#include "cli/registry.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

struct Printed {
  std::string out;
  std::string err;
  int status = 0;
};

Printed ReportWith(const test::TempDir& dir, const std::vector<ToolRun>& runs, bool summary) {
  std::map<std::string, std::u16string> options;
  if (summary) options["summary"] = u"1";
  cli::Invocation inv(Workspace::InFolder(dir.path()), {}, options);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const ToolRun& run : runs) inv.Report(run);
  Printed printed;
  printed.out = testing::internal::GetCapturedStdout();
  printed.err = testing::internal::GetCapturedStderr();
  printed.status = inv.status();
  return printed;
}

ToolRun WithAccount(ToolRun run, RunAccount account) {
  run.account = std::move(account);
  return run;
}

TEST(Summary, TheAccountFollowsEachRunOnStandardErrorOnlyWhenAsked) {
  test::TempDir dir;
  ToolRun noticed = ToolRun::Wrote(u"a_carte.csv");
  noticed.As<ToolRun::Delivered>()->notice = u"お知らせ";
  const std::vector<ToolRun> runs = {
      WithAccount(noticed, {{u"行: 3件", {}}, {u"定義のない番号: 2件", {u"0000123", u"45"}}}),
      WithAccount(ToolRun::Warning(u"ファイルがありません。"), {}),
      WithAccount({ToolRun::ConsoleFailure{u"Error: 列がありません"}}, {{u"読んだ行: 1件", {}}}),
      WithAccount({ToolRun::Quiet{u"output.tsv"}}, {{u"列: 0件", {std::u16string(u"a\0b", 3)}}}),
  };
  const std::string a = (dir / "a_carte.csv").string() + "\n";
  const std::string tsv = (dir / "output.tsv").string() + "\n";

  const Printed plain = ReportWith(dir, runs, false);
  EXPECT_EQ(plain.out, a + "Error: 列がありません\n" + tsv);
  EXPECT_EQ(plain.err, "お知らせ\nファイルがありません。\n");

  const Printed told = ReportWith(dir, runs, true);
  EXPECT_EQ(told.out, plain.out);
  EXPECT_EQ(told.err,
            "お知らせ\n"
            "行: 3件\n"
            "定義のない番号: 2件\n"
            "  0000123\n"
            "  45\n"
            "ファイルがありません。\n"
            "読んだ行: 1件\n"
            "列: 0件\n"
            "  a<U+0000>b\n");
  EXPECT_EQ(told.status, plain.status);
  EXPECT_EQ(told.status, 2);
}

// Every command takes it; while the tools tell nothing yet, a run with it prints what it printed.
TEST(Summary, EveryCommandTakesItAndItChangesNoOutput) {
  test::TempDir dir;
  dir.Write("FF.txt", "ID\tNAME\r\n1\tname\r\n");
  std::filesystem::create_directory(dir / "a");
  std::filesystem::create_directory(dir / "b");
  const std::string ff = (dir / "FF.txt").string();
  auto plain = test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--out", (dir / "a").string(), ff});
  auto told = test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--summary", "--out", (dir / "b").string(), ff});
  EXPECT_EQ(told.status, plain.status);
  EXPECT_EQ(told.out, (dir / "b" / "FFano.txt").string() + "\n");
  EXPECT_EQ(test::ReadBytes(dir / "b" / "FFano.txt"), test::ReadBytes(dir / "a" / "FFano.txt"));
  for (const auto& c : cli::Commands()) {
    auto help = test::RunCli(TOLVIK_CLI_PATH, {c.name, "--summary", "--help"});
    EXPECT_EQ(help.status, 0) << c.name;
  }
  EXPECT_EQ(test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--summary=no", ff}).err,
            "--summary には値を指定できません（tolvik-cli anonymize-ff --help）\n");
}

}  // namespace
}  // namespace tolvik
