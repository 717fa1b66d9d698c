// What the command's messages say: the reason in words, a quoted name or value as it can be read, and
// the refusals of inputs no run can use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using ::testing::HasSubstr;

// Through bash, for what the command line itself makes: a pipe <(…), a closed stream >&-.
test::CliResult RunInShell(const test::TempDir& dir, const std::string& command) {
  return test::RunCli("/bin/bash", {"-c", "cd '" + dir.path().string() + "' && '" TOLVIK_CLI_PATH "' " + command});
}

TEST(Messages, AFailedWriteToStandardOutputSaysWhy) {
  test::TempDir dir;
  for (const auto& [sink, reason] : {std::pair{test::CliStdout::ClosedPipe, "読み取り側が閉じられています"},
                                     std::pair{test::CliStdout::FullDisk, "ディスクの空き容量が足りません"}}) {
    auto r = test::RunCli(TOLVIK_CLI_PATH, {"--version"}, sink);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("標準出力に書き込めません（") + reason + "）\n");
  }
  // A closed standard output: and no file the run opens takes its place.
  dir.Write("FF.txt", "ID\tNAME\r\n1\tname\r\n");
  auto closed = RunInShell(dir, "anonymize-ff FF.txt >&-");
  EXPECT_EQ(closed.status, 2);
  EXPECT_EQ(closed.err, "標準出力に書き込めません（閉じられています）\n");
  EXPECT_EQ(dir.Read("FFano.txt"), "ID\tNAME\r\n1\t\r\n");
}

// A name or value brought in from a file or the command line may hold control characters: a message
// names them instead of sending them to the terminal.
TEST(Messages, ControlCharactersOfAQuotedNameAreShownByTheirCodes) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  // A year-month with a NUL in it, read from the FF file, names the output.
  std::string fields(52, '\t');
  std::string ff = "id" + fields + "\r\n1\tname\tx\t50";
  ff += '\0';
  ff += "712" + fields.substr(3) + "\r\n";
  dir.Write("FF.txt", ff);
  dir.Write("defs.csv", "1,2\r\n");
  std::filesystem::create_directory(dir / "in\x01\x1b[2J");  // a folder: reading it fails, naming it
  const std::string out = (dir / "out").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"convert", "--out", out, (dir / "FF.txt").string()},
       "出力ファイル名に使えない文字があります：50<U+0000>712_carte.csv\n"},
      {{"replace", "--out", out, "--defs", (dir / "defs.csv").string(), (dir / "in\x01\x1b[2J").string()},
       "ファイルを開けません：" + (dir / "in<U+0001><U+001B>[2J").string() + "（"},
      {{"remove-branch", "--out", out, "--mode", "1\n2", "a", "b"},
       "--mode の値が正しくありません（0、1、2 または none）：1<U+000A>2\n"},
      {{"claim-kind\r"}, "不明なコマンドです：claim-kind<U+000D>（tolvik-cli --help）\n"},
      {{"claim-kind", "--bo\x7Fgus", "x"}, "不明なオプションです：bo<U+007F>gus（tolvik-cli claim-kind --help）\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    auto r = test::RunCli(TOLVIK_CLI_PATH, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
  }
}

// convert2 and postcode read their input twice. A device is not a pipe, and reading it twice is no
// more sound (/dev/zero never ends, a terminal waits for a typist): refused in its own words.
TEST(Messages, ADeviceIsRefusedAsADeviceByTheCommandsThatReadTwice) {
  for (const char* command : {"convert2", "postcode"}) {
    SCOPED_TRACE(command);
    test::TempDir dir;
    auto r = test::RunCli(TOLVIK_CLI_PATH, {command, "--out", dir.path().string(), "/dev/null"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "装置からは読み込めません（ファイルを2回読みます）：/dev/null\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

// A settings file named by --ini must be one to read: a missing file, a folder or a pipe is an error
// that names it, before anything runs. Without --ini a missing user.ini means the defaults, as ever.
TEST(Messages, ASettingsFileNamedOnTheCommandLineMustBeReadable) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  std::filesystem::create_directory(dir / "folder.ini");
  dir.Write("FF.txt", "ID\tNAME\r\n1\tname\r\n");
  const std::pair<std::string, std::string> cases[] = {
      {"--ini missing.ini", "設定ファイルを開けません：missing.ini（ファイルまたはフォルダがありません）\n"},
      {"--ini folder.ini", "設定ファイルを開けません：folder.ini（フォルダです）\n"},
      {"--ini <(printf '[PARAM]\\r\\n')", "設定ファイルを開けません：/dev/fd/63（パイプか装置です）\n"},
  };
  for (const auto& [ini, err] : cases) {
    SCOPED_TRACE(ini);
    auto r = RunInShell(dir, "anonymize-ff --out out " + ini + " FF.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, testing::MatchesRegex(err.find("/dev/fd/") != std::string::npos
                                                 ? "設定ファイルを開けません：/dev/fd/[0-9]+（パイプか装置です）\n"
                                                 : err));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
  }
  dir.Write("user.ini", "[PARAM]\r\n");
  EXPECT_EQ(RunInShell(dir, "anonymize-ff --out out --ini user.ini FF.txt").status, 0);
  EXPECT_EQ(RunInShell(dir, "anonymize-ff --out out FF.txt").status, 0);  // no user.ini beside the program
}

}  // namespace
}  // namespace tolvik
