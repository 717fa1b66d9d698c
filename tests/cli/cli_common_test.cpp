/*
 * Tests what the commands of tolvik-cli share: version and help, the reading of options, the
 * refusal of bad command lines and the reaction to a stdout that cannot be written. The program is
 * started through Cli, and the refusals are compared as whole messages. Many cases use a missing
 * output folder or a bad mode on purpose, because the refusal repeats the value and so shows how
 * it was parsed.
 */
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

// Both a bare call and an unknown command must explain themselves on stderr and leave stdout
// empty, so that a caller reading stdout gets no stray text.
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
  // Two levels are missing, so the last check also notices a program that creates the parent
  // folder before it gives up.
  const std::string out = (dir / "missing" / "out").string();
  auto r = Cli({"replace", "--defs", (dir / "defs.csv").string(), "--out", out, (dir / "in.txt").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "出力フォルダがありません：" + out + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace tolvik

namespace tolvik {
namespace {

// A command line refused before any run: nothing on stdout, exit status 2, exactly `err` on stderr.
struct Refusal {
  std::vector<std::string> args;
  std::string err;
};

// The err text labels a failure, as it is what tells the cases apart.
void ExpectRefusals(const std::vector<Refusal>& cases) {
  for (const auto& c : cases) {
    auto r = Cli(c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Cli, TheParsersOwnRefusalsSpeakJapanese) {
  // The cases also fix which complaint comes first. Unknown options are gathered into one message,
  // without dashes or values: --bogus, -x=1 and -1 give "bogus, x, 1". A missing value outranks an
  // unknown option, and the option is then named as typed, with one dash for -ini. After "--", -x
  // is an ordinary argument, which makes two where claim-kind takes one.
  ExpectRefusals({
      {{"anonymize", "--bogus", "a", "b"}, "不明なオプションです：bogus（tolvik-cli anonymize --help）\n"},
      {{"anonymize", "--bogus", "-x=1", "-1", "a", "b"},
       "不明なオプションです：bogus, x, 1（tolvik-cli anonymize --help）\n"},
      {{"anonymize", "--help-all"}, "不明なオプションです：help-all（tolvik-cli anonymize --help）\n"},
      {{"claim-kind", "x", "--out"}, "--out の値を指定してください（tolvik-cli claim-kind --help）\n"},
      {{"claim-kind", "--bogus", "x", "-ini"}, "-ini の値を指定してください（tolvik-cli claim-kind --help）\n"},
      {{"claim-kind", "--help=x"}, "--help には値を指定できません（tolvik-cli claim-kind --help）\n"},
      {{"claim-kind", "-h=", "x"}, "-h には値を指定できません（tolvik-cli claim-kind --help）\n"},
      {{"anonymize", "a"}, "引数の数が正しくありません（tolvik-cli anonymize --help）\n"},
      {{"anonymize", "a", "b", "c"}, "引数の数が正しくありません（tolvik-cli anonymize --help）\n"},
      {{"claim-kind", "--", "a", "-x"}, "引数の数が正しくありません（tolvik-cli claim-kind --help）\n"},
      {{"ff1", "--month", "202404", "--ff1-dir", "d", "extra"},
       "引数の数が正しくありません（tolvik-cli ff1 --help）\n"},
  });
}

// The forms of an option the command line has always taken: "--name value", "--name=value", one dash
// for two, an empty value after "=", a value that begins with a dash; the last of a repeated option
// counts, and "--" ends the options.
TEST(Cli, TheParserReadsEveryFormOfAnOption) {
  test::TempDir dir;
  const std::string missing = (dir / "missing").string();
  // Ends in a newline, so the comparison covers the whole path. With the folder given as missing +
  // "/", the message must therefore come without the final slash.
  const std::string refused = "出力フォルダがありません：" + missing + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The value in the message shows what the parser took. Of 7 and x, the later x is reported;
  // --help after --out is a value and not a request for help, and it is resolved against the
  // current folder. In the last case --out is a real folder, so the run gets as far as opening a
  // file named -x.
  const Case cases[] = {
      {{"claim-kind", "--out", missing, "x"}, refused},
      {{"claim-kind", "--out=" + missing, "x"}, refused},
      {{"claim-kind", "-out", missing, "x"}, refused},
      {{"claim-kind", "-out=" + missing, "x"}, refused},
      {{"claim-kind", "--out", "elsewhere", "--out", missing, "x"}, refused},
      {{"claim-kind", "x", "--out", missing + "/"}, refused},
      {{"claim-kind", "--out", "--help", "x"},
       "出力フォルダがありません：" + (std::filesystem::current_path() / "--help").string() + "\n"},
      {{"remove-branch", "--mode", "7", "--mode=x", "a", "b"},
       "--mode の値が正しくありません（0、1、2 または none）：x\n"},
      {{"remove-branch", "--mode=", "a", "b"}, "--mode の値が正しくありません（0、1、2 または none）：\n"},
      {{"remove-branch", "-mode", "-1", "a", "b"}, "--mode の値が正しくありません（0、1、2 または none）：-1\n"},
      {{"claim-kind", "--out", dir.path().string(), "--", "-x"}, "ファイルを開けません：-x"},
  };
  for (const auto& c : cases) {
    // Reads two entries past the command name, so a case needs at least three arguments.
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    auto r = Cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Compares only the opening, because the message about a file that cannot be opened may go on
    // after its name.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
  }
}

TEST(Cli, HelpIsShownWhateverElseTheCommandLineHolds) {
  // Help wins over a wrong number of arguments and over missing required options. The first
  // element spells out its type because the list type cannot be deduced from bare braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"anonymize", "-h"}, {"anonymize", "--help", "one"}, {"ff1", "x", "--help", "y"}}) {
    auto r = Cli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Usage: tolvik-cli " + args[0] + " [options]", 0), 0u) << r.out;
  }
  // Not when the command line is wrong in itself.
  EXPECT_EQ(Cli({"anonymize", "--help", "--bogus"}).status, 2);
}

TEST(Cli, AMissingRequiredOptionIsRefusedBeforeTheRun) {
  test::TempDir dir;
  const std::string ff = dir.Write("ff.txt", "h\r\n").string();
  const std::string out = dir.path().string();
  // The output folder exists, so the missing option is the only reason to refuse. When --month and
  // --ff1-dir are both absent, only --month is reported. The remove-branch message lists the
  // permitted values in place of the pointer to --help.
  ExpectRefusals({
      {{"ff1", "--out", out, "--ff1-dir", out}, "--month を指定してください（tolvik-cli ff1 --help）\n"},
      {{"ff1", "--out", out, "--month", "202404"}, "--ff1-dir を指定してください（tolvik-cli ff1 --help）\n"},
      {{"ff1", "--out", out}, "--month を指定してください（tolvik-cli ff1 --help）\n"},  // the first one missing
      {{"pelmora", "--out", out, ff}, "--mapping FILE を指定してください（tolvik-cli pelmora --help）\n"},
      {{"remove-branch", "--out", out, ff, ff}, "--mode を指定してください（0、1、2 または none）\n"},
  });
  // Counts the entries of the folder, which is also the output folder: a refused command must not
  // have written there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // only ff.txt
}

// The parameter is the kind of broken stdout the program is given.
class CliStdoutFailure : public ::testing::TestWithParam<test::CliStdout> {};

TEST_P(CliStdoutFailure, AFailedWriteToStandardOutputEndsWithTwo) {
  // Skips where the platform cannot provide this kind of stdout, so the test does not fail for
  // lack of a device.
  if (!test::CanRedirect(GetParam())) GTEST_SKIP() << "this platform has no full-disk device (Linux: /dev/full)";
  test::TempDir dir;
  const std::string claim = dir.Write("s.UKE", "IR,1,13,1,1234567,00,A,50712,00,03\r\n").string();
  const std::string out = dir.path().string();
  struct Case {
    std::vector<std::string> args;
    int statusCaptured;  // the status when standard output is written
  };
  // Covers text printed by the program itself as well as results of commands. The last case would
  // end with 1 because of its empty argument, and shows that a failed write replaces that status
  // with 2.
  const Case cases[] = {
      {{"--version"}, 0},
      {{"--help"}, 0},
      {{"anonymize", "--help"}, 0},
      {{"claim-kind", claim}, 0},
      {{"anonymize", "--out", out, claim, ""}, 1},  // an output path on stdout, a warning for the empty box
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    // The same command first runs with stdout captured. This proves that the status 2 in the
    // second run comes from the broken stdout and not from the arguments.
    EXPECT_EQ(Cli(c.args).status, c.statusCaptured);
    auto r = test::RunCli(TOLVIK_CLI_PATH, c.args, GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("標準出力に書き込めません（"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sinks, CliStdoutFailure,
                         ::testing::Values(test::CliStdout::FullDisk, test::CliStdout::ClosedPipe),
                         [](const ::testing::TestParamInfo<test::CliStdout>& info) {
                           // Names the instances by kind; without this function the test names
                           // would end in a bare index.
                           return info.param == test::CliStdout::FullDisk ? "FullDisk" : "ClosedPipe";
                         });

}  // namespace
}  // namespace tolvik
