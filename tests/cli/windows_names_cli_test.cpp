// Names that Windows changes on its own: the command refuses them before it writes anything, on every
// system, and prints the paths it wrote in the platform's own form.

#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

bool IsEmptyFolder(const std::filesystem::path& folder) {
  return std::filesystem::is_empty(folder);
}

// An input's name ending in a dot gives an output name ending in one, which Windows would write
// without it ("FFano." as "FFano"): refused with its reason, nothing written.
TEST(WindowsNames, AnOutputNameEndingInADotIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<std::string> args;  // "@name" stands for the file in the test's folder
    std::string err;
  };
  const Case cases[] = {
      {{"anonymize-ff", "@FF."}, "出力ファイル名の末尾に「.」や空白は使えません：FFano.\n"},
      {{"replace", "--defs", "@defs.csv", "@in."}, "出力ファイル名の末尾に「.」や空白は使えません：inR.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    test::TempDir dir;
    dir.Write("FF.", "ID\tNAME\r\n1\tname\r\n");
    dir.Write("in.", "a\t0000000123\r\n");
    dir.Write("defs.csv", "123,456\r\n");
    std::filesystem::create_directory(dir / "out");
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(a[0] == '@' ? (dir / a.substr(1)).string() : a);
    args.insert(args.end(), {"--out", (dir / "out").string()});
    auto r = test::RunCli(TOLVIK_CLI_PATH, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(IsEmptyFolder(dir / "out"));
  }
}

// --out given with forward slashes (as scripts on Windows often write it): every printed path is in
// one form, the platform's ("C:\…\out\a.UKE", not "C:/…/out\a.UKE").
TEST(WindowsNames, PrintedPathsTakeThePlatformsSeparator) {
  test::TempDir dir;
  dir.Write("FF.txt", "ID\tNAME\r\n1\tname\r\n");
  std::filesystem::create_directory(dir / "out");
  const std::string out = (dir / "out").generic_string() + "/";
  auto r = test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--out", out, (dir / "FF.txt").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, (dir / "out" / "FFano.txt").make_preferred().string() + "\n");
  auto refused = test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--out", out + "missing", (dir / "FF.txt").string()});
  EXPECT_EQ(refused.err, "出力フォルダがありません：" + (dir / "out" / "missing").make_preferred().string() + "\n");
}

}  // namespace
}  // namespace tolvik
