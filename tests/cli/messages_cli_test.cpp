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
    if (!test::CanRedirect(sink)) continue;  // Windows has no full disk to write to (skipped below)
    auto r = test::RunCli(TOLVIK_CLI_PATH, {"--version"}, sink);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("標準出力に書き込めません（") + reason + "）\n");
  }
#ifdef _WIN32
  GTEST_SKIP() << "only the closed pipe: Windows has no full-disk device, and no POSIX shell closes a stream";
#endif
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
  const std::string out = (dir / "out").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  std::vector<Case> cases = {
      {{"convert", "--out", out, (dir / "FF.txt").string()},
       "出力ファイル名に使えない文字があります：50<U+0000>712_carte.csv\n"},
      {{"remove-branch", "--out", out, "--mode", "1\n2", "a", "b"},
       "--mode の値が正しくありません（0、1、2 または none）：1<U+000A>2\n"},
      {{"claim-kind\r"}, "不明なコマンドです：claim-kind<U+000D>（tolvik-cli --help）\n"},
      {{"claim-kind", "--bo\x7Fgus", "x"}, "不明なオプションです：bo<U+007F>gus（tolvik-cli claim-kind --help）\n"},
  };
#ifndef _WIN32  // Windows refuses control characters in a name: no folder there is named so
  std::filesystem::create_directory(dir / "in\x01\x1b[2J");  // a folder: reading it fails, naming it
  cases.push_back({{"replace", "--out", out, "--defs", (dir / "defs.csv").string(), (dir / "in\x01\x1b[2J").string()},
                   "ファイルを開けません：" + (dir / "in<U+0001><U+001B>[2J").string() + "（"});
#endif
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
#ifdef _WIN32
  GTEST_SKIP() << "open on Windows: NUL passes for a missing file (std::filesystem::status), is read as empty "
                  "and is not refused as a device";
#endif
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
  // Run in the test's folder, so that the names are the relative ones a user types.
  auto run = [&](const std::vector<std::string>& ini) {
    std::vector<std::string> args = {"anonymize-ff", "--out", "out"};
    args.insert(args.end(), ini.begin(), ini.end());
    args.push_back("FF.txt");
    return test::RunCli(TOLVIK_CLI_PATH, args, test::CliStdout::Captured, dir.path());
  };
  const std::pair<std::string, std::string> cases[] = {
      {"missing.ini", "設定ファイルを開けません：missing.ini（ファイルまたはフォルダがありません）\n"},
      {"folder.ini", "設定ファイルを開けません：folder.ini（フォルダです）\n"},
  };
  for (const auto& [ini, err] : cases) {
    SCOPED_TRACE(ini);
    auto r = run({"--ini", ini});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, err);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
  }
#ifndef _WIN32  // a pipe named by a path: bash's process substitution
  auto piped = RunInShell(dir, "anonymize-ff --out out --ini <(printf '[PARAM]\\r\\n') FF.txt");
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.out, "");
  EXPECT_THAT(piped.err, testing::MatchesRegex("設定ファイルを開けません：/dev/fd/[0-9]+（パイプか装置です）\n"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
#endif
  dir.Write("user.ini", "[PARAM]\r\n");
  EXPECT_EQ(run({"--ini", "user.ini"}).status, 0);
  EXPECT_EQ(run({}).status, 0);  // no user.ini beside the program
}

}  // namespace
}  // namespace tolvik
