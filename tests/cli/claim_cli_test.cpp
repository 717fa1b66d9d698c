// The claim-file commands of tolvik-cli, run as a user runs them: outputs, stdout, stderr, status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/utf.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using test::Sjis;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test::CliResult;

// Runs tolvik-cli; an argument "@name" stands for the file `name` in the test's folder.
CliResult RunIn(const test::TempDir& dir, std::vector<std::string> args) {
  // A lone "@" and an empty argument stay as they are. The empty one matters, because it stands
  // for a file box left blank.
  for (auto& a : args)
    if (a.size() > 1 && a[0] == '@') a = (dir / a.substr(1)).string();
  return test::RunCli(TOLVIK_CLI_PATH, args);
}

// The names are sorted because a directory iterator returns entries in no fixed order.
std::vector<std::string> Outputs(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir / "out")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The 1 after IR makes this a 社保 file. The 12-01 at the end of the RE line is the number whose
// branch is removed, and the SJ line shows which commands keep other records.
const std::string kShaho = "IR,1,13,1,1234567,00,A B,50712,00,03\r\nRE,1,1112,50712,N,,,,,,,,,12-01\r\nSJ,x\r\n";
// The 2 after IR makes this a 国保 file. The literal is split after \xBE because a hex escape takes
// in every hex digit that follows, so "\xBE12" would be read as one escape.
const std::string kKokuho =
    "IR,2,13,1,1234567,00,A,50712,00,03\r\nRE,7,1112,50712,N,,,,,,,,,\xBE"
    "12\r\n";
// Here the RE line stops after three fields. That is enough to tell the kind of file but too short
// for the commands that rewrite RE records.
const std::string kShortRe = "IR,2,13,1,1234567,00,A,50712,00,03\r\nRE,7,1112\r\n";

// Every case builds its own Folder, so outputs of one run cannot be mistaken for those of another.
// The out folder is made here because the program expects it to exist.
struct Folder {
  test::TempDir dir;
  Folder() {
    std::filesystem::create_directories(dir / "out");
    dir.Write("s.UKE", kShaho);
    dir.Write("k.UKE", kKokuho);
    dir.Write("short.UKE", kShortRe);
    dir.Write("empty.UKE", "");
    dir.Write("user.ini", "[KNJPFX]\r\nLEN=3\r\n");
  }
  // An output by its UTF-8 name, and its path as the program prints it.
  std::filesystem::path OutFile(const std::string& name) const { return dir / "out" / ToPath(FromUtf8(name)); }
  // Gives the path in the form the program prints, for comparison with stdout.
  std::string Out(const std::string& name) const { return OutFile(name).string(); }
};

TEST(ClaimKindCommand, PrintsTheKindOrFails) {
  struct Case {
    std::string file;
    int status;
    std::string out;
    std::string err;
  };
  // short.UKE still has a kind although its RE line is cut off, so the command must not insist on
  // complete RE records. An empty file and one that cannot be opened are errors with status 2.
  const Case cases[] = {
      {"s.UKE", 0, "社保\n", ""},
      {"k.UKE", 0, "国保\n", ""},
      {"short.UKE", 0, "国保\n", ""},
      {"empty.UKE", 2, "", "レセ電データに行がありません："},
      {"none.UKE", 2, "", "ファイルを開けません"},
  };
  for (const auto& c : cases) {
    Folder f;
    CliResult r = RunIn(f.dir, {"claim-kind", "@" + c.file});
    EXPECT_EQ(r.status, c.status) << c.file;
    EXPECT_EQ(r.out, c.out) << c.file;
    // Only the start of stderr is compared, so the table can leave out whatever follows the fixed
    // text. An empty expected text therefore matches anything.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
  }
  Folder f;
  // A readable file whose IR line has neither 1 nor 2 is not an error but a negative answer:
  // status 1, with the message on stderr and nothing on stdout.
  f.dir.Write("x.UKE", "IR,3\r\n");
  CliResult r = RunIn(f.dir, {"claim-kind", "@x.UKE"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_EQ(r.err, "社保のレセ電データでも国保のレセ電データでもありません。\n");
}

TEST(AnonymizeCommand, WritesBothFilesAndPrintsTheirPaths) {
  Folder f;
  CliResult r = RunIn(f.dir, {"anonymize", "--out", "@out", "@s.UKE", "@k.UKE"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The names join the 50712 of the IR line with the kind, 1 or 2. The paths are printed in the
  // order of the arguments.
  EXPECT_EQ(r.out, f.Out("50712_1.UKE") + "\n" + f.Out("50712_2.UKE") + "\n");
  EXPECT_THAT(r.err, IsEmpty());
  const std::string clinic = ",00," + Sjis(u"KAVELクリニック") + ",50712,00,012-345-6789\r\n";
  // The institution number, clinic name and last IR field are replaced, and the patient name
  // becomes a test name ending in the digit that follows RE, 1 or 7. The SJ line is gone, while
  // 12-01 and the \xBE byte pass through unchanged.
  EXPECT_EQ(test::ReadBytes(f.OutFile("50712_1.UKE")),
            "IR,1,13,1,0123456" + clinic + "RE,1,1112,50712," + Sjis(u"テスト社１") + ",,,,,,,,,12-01\r\n");
  EXPECT_EQ(test::ReadBytes(f.OutFile("50712_2.UKE")), "IR,2,13,1,0123456" + clinic + "RE,7,1112,50712," +
                                                           Sjis(u"テスト国７") +
                                                           ",,,,,,,,,\xBE"
                                                           "12\r\n");
}

TEST(RemoveBranchCommand, ModesPositionsAndSettings) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
    std::vector<std::string> outputs;
  };
  const std::string s = "(50712提出_社保)RECEIPTC.uke";
  const std::string k = "(50712提出_国保)RECEIPTC.uke";
  // A bad position or an empty box is a warning: the run goes on to the other file and ends with
  // 1. That is why a message can appear twice, once per file, and why the 国保 output exists in the
  // second case. A wrong or absent --mode stops the run with 2 before anything is written.
  const Case cases[] = {
      {{"--mode", "0", "@s.UKE", "@k.UKE"}, 0, "", {s, k}},
      {{"--mode", "none", "", "@k.UKE"}, 1, "ファイルがありません。\n", {k}},
      {{"--mode", "1", "--start", "abc", "--end", "5", "@s.UKE", "@k.UKE"},
       1,
       "正しい数字を入力して下さい\n正しい数字を入力して下さい\n",
       {}},
      {{"--mode", "2", "--start", "", "--end", "5", "@s.UKE", "@k.UKE"}, 1, "値が空欄です\n値が空欄です\n", {}},
      {{"--mode", "1", "--start", "1", "", "@k.UKE"}, 1, "ファイルがありません。\n値が空欄です\n", {}},
      {{"--mode", "3", "@s.UKE", "@k.UKE"}, 2, "--mode の値が正しくありません（0、1、2 または none）：3\n", {}},
      {{"@s.UKE", "@k.UKE"}, 2, "--mode を指定してください（0、1、2 または none）\n", {}},
  };
  for (const auto& c : cases) {
    Folder f;
    std::vector<std::string> args = {"remove-branch", "--out", "@out", "--ini", "@user.ini"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = RunIn(f.dir, args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.err, c.err);
    std::string printed;
    // stdout must list exactly the files written, in the order 社保, 国保; the folder check after it
    // catches a file that was written but not printed.
    for (const auto& name : c.outputs) printed += f.Out(name) + "\n";
    EXPECT_EQ(r.out, printed);
    EXPECT_THAT(Outputs(f.dir), ::testing::UnorderedElementsAreArray(c.outputs));
  }
  Folder f;
  ASSERT_EQ(
      RunIn(f.dir, {"remove-branch", "--out", "@out", "--ini", "@user.ini", "--mode", "0", "@s.UKE", "@k.UKE"}).status,
      0);
  // Only the RE number changes: 12-01 becomes 12 here, and in the 国保 file the \xBE byte gives way
  // to 90, so 9012 results. The space in "A B" and the SJ line stay.
  EXPECT_EQ(test::ReadBytes(f.OutFile(s)),
            "IR,1,13,1,1234567,00,A B,50712,00,03\r\nRE,1,1112,50712,N,,,,,,,,,12\r\nSJ,x\r\n");
  EXPECT_EQ(test::ReadBytes(f.OutFile(k)), "IR,2,13,1,1234567,00,A,50712,00,03\r\nRE,7,1112,50712,N,,,,,,,,,9012\r\n");
}

TEST(ClaimCommands, AnErrorStopsTheRunWithStatusTwo) {
  {  // in the 社保 file: nothing is written and the 国保 file is not processed
    Folder f;
    CliResult r = RunIn(f.dir, {"anonymize", "--out", "@out", "@short.UKE", "@k.UKE"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.out, IsEmpty());
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(r.err.rfind("REレコードの項目が足りません（2行目", 0), 0u) << r.err;
    EXPECT_THAT(Outputs(f.dir), IsEmpty());
  }
  {  // in the 国保 file: the 社保 output was written and printed
    Folder f;
    CliResult r = RunIn(f.dir, {"remove-branch", "--out", "@out", "--mode", "0", "@s.UKE", "@short.UKE"});
    EXPECT_EQ(r.status, 2);
    // The first file is finished and its path printed before the second is read, so a later
    // failure does not take it back.
    EXPECT_EQ(r.out, f.Out("(50712提出_社保)RECEIPTC.uke") + "\n");
    EXPECT_THAT(Outputs(f.dir), ElementsAre("(50712提出_社保)RECEIPTC.uke"));
  }
}

}  // namespace
}  // namespace tolvik
