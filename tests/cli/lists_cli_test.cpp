// tolvik-cli postcode and tokutei: what the commands print, their exit status and the files they write.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "checkup/new_header.h"
#include "core/text/utf.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using test::Sjis;
using test::TempDir;

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs tolvik-cli in `work` with --out `work`; the arguments must not hold a single quote.
CliResult RunCli(const TempDir& work, const std::vector<std::string>& args) {
  TempDir streams;
  std::string command = "cd '" + work.path().string() + "' && '" TOLVIK_CLI_PATH "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " --out '" + work.path().string() + "' >'" + (streams / "out").string() + "' 2>'" +
             (streams / "err").string() + "'";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, streams.Read("out"), streams.Read("err")};
}

const std::string kPostcodeHeader = Sjis(u"患者番号,氏名,診療年月,郵便番号\r\n");
const std::string kCsv = "h,h\r\n1,00042,\x87\x9a,a,a,a,a,a,a,a,a,a," + Sjis(u"〒１２３") + "-4567\r\n";
const std::string kTsv = "h\th\r\nD1\tname\t\t\t\t1234567\r\n";
const std::string kCheckup = "番号,氏名,性別,特定健診受診年月,年齢,備考\n00042,名,M,202402,60,x\n";

std::string ImportLine(std::u16string_view karteAndName, std::string_view day, std::string_view yearMonth) {
  return Sjis(karteAndName) + "," + std::string(day) + std::string(95, ',') + "1," + std::string(yearMonth) + ",\r\n";
}

std::string ImportHeader() {
  return Sjis(checkup::NEW_HEADER) + "\r\n";
}

struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // written into the folder first
  std::vector<std::string> args;
  int status;
  std::string output;  // the file named on stdout; empty: nothing written, nothing on stdout
  std::string bytes;   // its content
  std::string err;
};

TEST(ListsCli, CommandsWriteWhatTheirWindowsWriteAndReportLikeThem) {
  const Case cases[] = {
      {"csv input",
       {{"in.csv", kCsv}},
       {"postcode", "--year", "06", "--month", "05", "in.csv"},
       0,
       "202405_postcode.csv",
       kPostcodeHeader + "42,\x87\x9a,20240501,1234567\r\n",
       ""},
      {"csv input with a blank inside a name",
       {{"in.csv", "h,h\r\n1,7,\xd4\xcf\xc0\xde \xc0\xdb\xb3,a,a,a,a,a,a,a,a,a, 123-4567 \r\n"}},
       {"postcode", "--year", "06", "--month", "05", "in.csv"},
       0,
       "202405_postcode.csv",
       kPostcodeHeader + "7,\xd4\xcf\xc0\xde \xc0\xdb\xb3,20240501,1234567\r\n",
       ""},
      {"tsv input",
       {{"in.tsv", kTsv}, {"defs.csv", "0042,D1\r\n"}},
       {"postcode", "--year", "07", "--month", "01", "--defs", "defs.csv", "in.tsv"},
       0,
       "202501_postcode.csv",
       kPostcodeHeader + "0042,name,20250101,1234567\r\n",
       ""},
      {"tsv input without definitions",
       {{"in.tsv", kTsv}},
       {"postcode", "--year", "06", "--month", "05", "in.tsv"},
       1,
       "",
       "",
       "変更定義ファイルを選択してください\n"},
      {"input of neither kind",
       {{"in.txt", "plain\r\n"}},
       {"postcode", "--year", "06", "--month", "05", "in.txt"},
       1,
       "",
       "",
       "OUTPUTファイルではありません。\n"},
      {"empty input path",
       {},
       {"postcode", "--year", "06", "--month", "05", ""},
       1,
       "",
       "",
       "OUTPUTファイルではありません。\n"},
      {"bad target month",
       {{"in.csv", kCsv}},
       {"postcode", "--year", "6", "--month", "05", "in.csv"},
       1,
       "",
       "",
       "対象年月が正しくありません\n"},
      {"checkup import with an additional file",
       {{"tk.csv", kCheckup}, {"add.csv", Sjis(u"カルテ番号\r\n") + "9,\x87\x9a\r\n"}},
       {"tokutei", "--year", "06", "--month", "05", "--add", "add.csv", "tk.csv"},
       0,
       "202405_carte_特定健診.csv",
       ImportHeader() + ImportLine(u"42,名", "20240501", "202402") + "9,\x87\x9a\r\n",
       ""},
      {"no qualifying patient",
       {{"tk.csv", kCheckup}},
       {"tokutei", "--year", "07", "--month", "05", "tk.csv"},
       0,
       "",
       "",
       "条件に該当する患者がいませんでした。\n"},
      {"no qualifying patient but additional lines",
       {{"tk.csv", kCheckup}, {"add.csv", "9,x\r\n"}},
       {"tokutei", "--year", "07", "--month", "05", "--add", "add.csv", "tk.csv"},
       0,
       "202505_carte_特定健診.csv",
       ImportHeader() + "9,x\r\n",
       "条件に該当する患者がいませんでした。\n"},
      {"missing checkup file",
       {},
       {"tokutei", "--year", "06", "--month", "05", "tk.csv"},
       1,
       "",
       "",
       "特定健診受診年月ファイルファイルがありません。\n"},
      {"empty additional path",
       {{"tk.csv", kCheckup}},
       {"tokutei", "--year", "06", "--month", "05", "--add", "", "tk.csv"},
       0,
       "202405_carte_特定健診.csv",
       ImportHeader() + ImportLine(u"42,名", "20240501", "202402"),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    for (const auto& [name, bytes] : c.files) work.Write(name, bytes);
    CliResult result = RunCli(work, c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    size_t files = std::distance(std::filesystem::directory_iterator(work.path()), {});
    if (c.output.empty()) {
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(files, c.files.size());
    } else {
      EXPECT_EQ(result.out, (work / c.output).string() + "\n");
      EXPECT_EQ(work.Read(c.output), c.bytes);
      EXPECT_EQ(files, c.files.size() + 1);
    }
  }
}

TEST(ListsCli, UnreadableInputIsAnError) {
  TempDir work;
  CliResult result = RunCli(work, {"postcode", "--year", "06", "--month", "05", "missing.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("missing.csv"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST(ListsCli, TargetMonthDefaultsToTodayAsTheWindowStarts) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char ngt[32];
  std::snprintf(ngt, sizeof ngt, "%04d%02d", local.tm_year + 1900, local.tm_mon + 1);
  TempDir work;
  work.Write("tk.csv", "特定健診受診年月\n1,名,M," + std::string(ngt) + ",50,x\n");
  CliResult result = RunCli(work, {"tokutei", "tk.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, (work / (std::string(ngt) + "_carte_特定健診.csv")).string() + "\n");
}

// A 64 MB input costs no more memory than a small one: the conversions pass their input through line
// by line; the checkup import keeps its qualifying patients, here a handful, and the definitions of a
// TSV run are a small file. The large file repeats `line` after the small file's bytes. One test per
// command and input, so that they run side by side.
struct LargeInput {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // the small files
  std::string grown;                                       // the file made large
  std::string line;                                        // what it repeats
  std::vector<std::string> args;                           // the files by their names
  std::string output;
};

void PrintTo(const LargeInput& input, std::ostream* os) {
  *os << input.what;
}

class ListsCliMemory : public ::testing::TestWithParam<LargeInput> {};

TEST_P(ListsCliMemory, ALargeInputCostsNoMoreMemoryThanASmallOne) {
  const LargeInput& c = GetParam();
  long peakKb[2] = {};
  for (bool large : {false, true}) {
    TempDir work;
    for (const auto& [name, bytes] : c.files) {
      if (!large || name != c.grown) {
        work.Write(name, bytes);
        continue;
      }
      // Written piece by piece: the forked command's peak counts this process's memory, so this
      // process never holds the large file.
      std::ofstream file(work / name, std::ios::binary);
      file << bytes;
      for (size_t size = bytes.size(); size < (64u << 20); size += c.line.size()) file << c.line;
      file.flush();
      ASSERT_TRUE(file.good());
    }
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (std::filesystem::exists(work / a)) a = (work / a).string();
    args.insert(args.end(), {"--out", work.path().string()});
    auto run = test::RunCliForPeakMemory(TOLVIK_CLI_PATH, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, (work / c.output).string() + "\n");
    peakKb[large] = run.peakKb;
  }
  EXPECT_LT(peakKb[1] - peakKb[0], 16 * 1024)
      << peakKb[0] << " KB for the small files, " << peakKb[1] << " KB with 64 MB";
}

const std::string kName = Sjis(u"山田 太郎");

INSTANTIATE_TEST_SUITE_P(
    Commands, ListsCliMemory,
    ::testing::Values(LargeInput{"PostcodeCsv",
                                 {{"in.csv", kCsv}},
                                 "in.csv",
                                 "1,0000012345," + kName + ",a,a,a,a,a,a,a,a,a," + Sjis(u"〒１２３－４５６７\r\n"),
                                 {"postcode", "--year", "06", "--month", "05", "in.csv"},
                                 "202405_postcode.csv"},
                      LargeInput{"PostcodeTsv",
                                 {{"in.tsv", kTsv}, {"defs.csv", "0042,D1\r\n"}},
                                 "in.tsv",
                                 "D1\t" + kName + "\t1\t19600101\t0312345678\t123-4567\r\n",
                                 {"postcode", "--year", "06", "--month", "05", "--defs", "defs.csv", "in.tsv"},
                                 "202405_postcode.csv"},
                      LargeInput{"TokuteiCheckup",
                                 {{"tk.csv", kCheckup}},
                                 "tk.csv",
                                 "00042,名,M,202402,60,x\n00043,名,M,202312,41,x\n00044,名,M,202301,50,x\n",
                                 {"tokutei", "--year", "06", "--month", "05", "tk.csv"},
                                 "202405_carte_特定健診.csv"},
                      LargeInput{"TokuteiAdditional",
                                 {{"tk.csv", kCheckup}, {"add.csv", "9,x\r\n"}},
                                 "add.csv",
                                 "9," + kName + std::string(98, ',') + "\r\n",
                                 {"tokutei", "--year", "06", "--month", "05", "--add", "add.csv", "tk.csv"},
                                 "202405_carte_特定健診.csv"}),
    [](const ::testing::TestParamInfo<LargeInput>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tolvik
