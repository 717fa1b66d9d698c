// Which input paths each command takes as there: a folder is "no file" for some tools and an error
// while reading for others, and a pipe counts as a file.

#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

const std::string kClaim = "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\nRE,1,1112,202604,X,1,3010101,,,,,,,42\r\n";
const std::string kDefs = "42,43\r\n";
const std::string kCheckup = "番号,氏名,性別,特定健診受診年月,年齢,備考\n00042,名,M,202402,60,x\n";

struct Case {
  const char* what;
  std::vector<std::string> args;  // "dir" names a folder
  int status;
  std::string err;  // the start of stderr
};

TEST(InputRule, EachCommandKeepsItsRuleForAFolder) {
  const Case cases[] = {
      // A folder is no file: the tool's own warning.
      {"anonymize", {"anonymize", "dir", "dir"}, 1, "ファイルがありません。\n"},
      {"remove-branch", {"remove-branch", "--mode", "none", "dir", "dir"}, 1, "ファイルがありません。\n"},
      {"convert", {"convert", "dir"}, 1, "ファイルがありません。\n"},
      {"tokutei",
       {"tokutei", "--year", "06", "--month", "05", "dir"},
       1,
       "特定健診受診年月ファイルファイルがありません。\n"},
      {"tokutei add",
       {"tokutei", "--year", "06", "--month", "05", "--add", "dir", "tk.csv"},
       1,
       "追加のレセ電連携ファイルファイルがありません。\n"},
      // A folder exists, and reading it fails with an error naming it.
      {"replace", {"replace", "--defs", "defs.csv", "dir"}, 2, "ファイルを開けません："},
      {"replace2", {"replace2", "--defs", "defs.csv", "dir", ""}, 2, "ファイルを開けません："},
      {"replace definitions", {"replace2", "--defs", "dir", "c.UKE", ""}, 2, "ファイルを開けません："},
      {"convert2", {"convert2", "dir"}, 2, "ファイルを開けません："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir work;
    std::filesystem::create_directory(work / "dir");
    work.Write("c.UKE", kClaim);
    work.Write("defs.csv", kDefs);
    work.Write("tk.csv", kCheckup);
    std::vector<std::string> args;
    for (const auto& a : c.args)
      args.push_back(a == "dir" || a.ends_with(".csv") || a.ends_with(".UKE") ? (work / a).string() : a);
    args.insert(args.end(), {"--out", work.path().string()});
    auto result = test::RunCli(TOLVIK_CLI_PATH, args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// Through bash, so that the input is a pipe.
test::CliResult RunThroughPipe(const test::TempDir& work, const std::string& command) {
  std::string script = "cd '" + work.path().string() + "' && '" TOLVIK_CLI_PATH "' " + command + " --out out";
  return test::RunCli("/bin/bash", {"-c", script});
}

// The pipes of these tests are bash's process substitution, <(cat FILE), a path to a pipe.
constexpr const char* kNoPipePath = "the input pipe is bash's process substitution (/dev/fd/N), which Windows lacks";

TEST(InputRule, APipeGivesTheSameOutputAsItsFile) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPipePath;
#endif
  const std::pair<std::string, std::string> commands[] = {
      {"anonymize <(cat c.UKE) \"\"", "anonymize c.UKE \"\""},
      {"tokutei --year 06 --month 05 <(cat tk.csv)", "tokutei --year 06 --month 05 tk.csv"},
  };
  for (const auto& [piped, plain] : commands) {
    SCOPED_TRACE(piped);
    test::TempDir work;
    work.Write("c.UKE", kClaim);
    work.Write("tk.csv", kCheckup);
    std::filesystem::create_directory(work / "out");
    auto viaPipe = RunThroughPipe(work, piped);
    ASSERT_FALSE(viaPipe.out.empty()) << viaPipe.err;
    const auto output = work.path() / viaPipe.out.substr(0, viaPipe.out.find('\n'));
    const std::string pipedBytes = test::ReadBytes(output);
    auto viaFile = RunThroughPipe(work, plain);
    EXPECT_EQ(viaPipe.status, viaFile.status);
    EXPECT_EQ(viaPipe.out, viaFile.out);
    EXPECT_EQ(viaPipe.err, viaFile.err);
    EXPECT_EQ(test::ReadBytes(output), pipedBytes);
  }
}

// postcode and convert2 read their input twice, as their windows do (when the file is chosen, then by
// the run), so from a pipe the run would get only what the first reading left: refused, nothing written.
TEST(InputRule, CommandsThatReadTwiceRefuseAPipe) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPipePath;
#endif
  const std::pair<std::string, std::string> cases[] = {
      {"postcode --year 06 --month 05 <(cat in.csv)", "in.csv"},
      {"convert2 <(cat ff.txt)", "ff.txt"},
  };
  for (const auto& [command, input] : cases) {
    SCOPED_TRACE(command);
    test::TempDir work;
    work.Write("in.csv", "h,h\r\n1,00042,x,a,a,a,a,a,a,a,a,a,123-4567\r\n");
    work.Write("ff.txt", "h\th\th\th\r\nK1\tN\tM\t202605\t19500101\r\n");
    std::filesystem::create_directory(work / "out");
    auto refused = RunThroughPipe(work, command);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind("パイプからは読み込めません（ファイルを2回読みます）：/dev/fd/", 0), 0u) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(work / "out"));
    // The same input as a file is converted.
    auto plain = RunThroughPipe(work, command.substr(0, command.find("<(")) + input);
    EXPECT_EQ(plain.status, 0) << plain.err;
  }
}

}  // namespace
}  // namespace tolvik
