// tolvik-cli postcode and tokutei: what the commands print, their exit status and the files they write.

#include <gtest/gtest.h>

#include <ctime>

#include "checkup/new_header.h"
#include "core/text/utf.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using test::Sjis;
using test::TempDir;

using test::CliResult;

// Runs tolvik-cli in `work` with --out `work`.
CliResult RunCli(const TempDir& work, std::vector<std::string> args) {
  // The command runs inside the folder, so the cases can give bare file names such as in.csv.
  args.insert(args.end(), {"--out", work.path().string()});
  return test::RunCli(TOLVIK_CLI_PATH, args, test::CliStdout::Captured, work.path());
}

const std::string kPostcodeHeader = Sjis(u"患者番号,氏名,診療年月,郵便番号\r\n");
// The number has leading zeros and the postcode a postal mark, full-width digits and a hyphen; the
// expected row has them reduced to 42 and 1234567.
const std::string kCsv = "h,h\r\n1,00042,\x87\x9a,a,a,a,a,a,a,a,a,a," + Sjis(u"〒１２３") + "-4567\r\n";
// The id D1 is no number in itself: the definitions line "0042,D1" turns it into 0042, and here
// the leading zeros stay.
const std::string kTsv = "h\th\r\nD1\tname\t\t\t\t1234567\r\n";
// Not passed through Sjis, unlike the additional file and the expected output: the checkup list is
// read as UTF-8 and the import file written as CP932.
const std::string kCheckup = "番号,氏名,性別,特定健診受診年月,年齢,備考\n00042,名,M,202402,60,x\n";

// Builds a row of 100 fields. karteAndName already holds the first two with their comma, and day
// is the third; the 95 commas then put the "1" in field 98, yearMonth follows in 99, and the last
// comma leaves field 100 empty.
std::string ImportLine(std::u16string_view karteAndName, std::string_view day, std::string_view yearMonth) {
  return Sjis(karteAndName) + "," + std::string(day) + std::string(95, ',') + "1," + std::string(yearMonth) + ",\r\n";
}

// Taken from checkup::NEW_HEADER instead of typed out, so the expected bytes follow a change of
// the header text.
std::string ImportHeader() {
  return Sjis(checkup::NEW_HEADER) + "\r\n";
}

// One run of the command. An empty output does not imply failure: a run that finds no patient
// exits 0, writes nothing and says so in err.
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
  // The two-digit year counts in the Reiwa era, so 06 is 2024 and 07 is 2025, and dates in the
  // rows fall on the first of the month: 06 and 05 give 20240501. The same patient, examined in
  // 202402, is listed for 202405 but not for 202505; additional lines are written even when no
  // patient qualifies.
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
  // A fresh folder for each case keeps the file count below exact.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    for (const auto& [name, bytes] : c.files) work.Write(name, bytes);
    CliResult result = RunCli(work, c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    // Counts the entries directly in the folder, where input and output lie together. The total
    // must be the inputs alone, or the inputs plus one, so a stray extra file fails the case too.
    size_t files = std::distance(std::filesystem::directory_iterator(work.path()), {});
    if (c.output.empty()) {
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(files, c.files.size());
    } else {
      // The name holds Japanese characters, so it goes from UTF-8 through UTF-16 to a path instead
      // of being taken as a narrow string.
      const std::filesystem::path output = ToPath(FromUtf8(c.output));
      EXPECT_EQ(result.out, (work / output).string() + "\n");
      EXPECT_EQ(work.Read(output), c.bytes);
      EXPECT_EQ(files, c.files.size() + 1);
    }
  }
}

// A postcode input that is missing is an error with status 2, whereas an empty path or a missing
// tokutei file is a warning with status 1.
TEST(ListsCli, UnreadableInputIsAnError) {
  TempDir work;
  CliResult result = RunCli(work, {"postcode", "--year", "06", "--month", "05", "missing.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("missing.csv"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST(ListsCli, TargetMonthDefaultsToTodayAsTheWindowStarts) {
  std::time_t now = std::time(nullptr);
  // Copied at once, since localtime returns a pointer to storage that later calls may overwrite.
  const std::tm local = *std::localtime(&now);
  char yearMonth[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions; March 2025 is 125 and 2,
  // which gives 202503.
  std::snprintf(yearMonth, sizeof yearMonth, "%04d%02d", local.tm_year + 1900, local.tm_mon + 1);
  TempDir work;
  // The patient's checkup month is the current month, so the row qualifies only if the command,
  // given neither --year nor --month, targets that month as well.
  work.Write("tk.csv", "特定健診受診年月\n1,名,M," + std::string(yearMonth) + ",50,x\n");
  CliResult result = RunCli(work, {"tokutei", "tk.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, (work / ToPath(FromUtf8(std::string(yearMonth) + "_carte_特定健診.csv"))).string() + "\n");
}

}  // namespace
}  // namespace tolvik
