#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using ::testing::HasSubstr;

test::CliResult Cli(const std::vector<std::string>& args) {
  return test::RunCli(TOLVIK_CLI_PATH, args);
}

TEST(Cli, VersionAndHelp) {
  auto version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tolvik-cli 1.1.0.17\n");
  auto help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("--out DIR"));
}

TEST(Cli, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {{}, {"no-such-command"}};
  for (const auto& args : cases) {
    auto r = Cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_THAT(Cli({"no-such-command"}).err, HasSubstr("不明なコマンドです：no-such-command"));
}

TEST(Cli, MissingOutFolderIsRefusedAndNotMade) {
  test::TempDir dir;
  dir.Write("defs.csv", "1,2\r\n");
  dir.Write("in.txt", "a\t1\r\n");
  const std::string out = (dir / "missing" / "out").string();
  auto r = Cli({"replace", "--defs", (dir / "defs.csv").string(), "--out", out, (dir / "in.txt").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "出力フォルダがありません：" + out + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace tolvik
