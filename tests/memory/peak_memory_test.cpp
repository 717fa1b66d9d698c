// Peak memory of the commands that stream their input: a 64 MB input costs no more than a small one.
// Each case's large input is its small one followed by many more lines of the same kind; one test
// per command and input, so that they run side by side.

#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "checkup/ff_fixture.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using test::Sjis;
using test::TempDir;

struct MemoryCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // the small inputs, by name
  std::string grown;                                       // the input made large
  std::function<std::string(size_t)> line;                 // its n-th added line
  std::vector<std::string> args;                           // an input's name stands for its path
  std::string output = {};                                 // an output whose path is printed
  std::function<std::string(size_t)> expected = {};        // its bytes after n added lines
  bool quiet = false;                                      // nothing on stderr
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
  *os << c.what;
}

class PeakMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(PeakMemory, ALargeInputCostsNoMoreThanASmallOne) {
  const MemoryCase& c = GetParam();
  test::CliResult runs[2];
  for (bool large : {false, true}) {
    TempDir work;
    size_t added = 0;
    for (const auto& [name, bytes] : c.files) {
      if (large && name == c.grown)
        added = test::WriteLargeInput(work / name, bytes, c.line);
      else
        work.Write(name, bytes);
    }
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (std::filesystem::exists(work / a)) a = (work / a).string();
    args.insert(args.begin() + 1, {"--out", work.path().string()});
    test::CliResult& run = runs[large];
    run = test::RunCli(TOLVIK_CLI_PATH, args);
    SCOPED_TRACE(large ? "large input" : "small input");
    EXPECT_EQ(run.status, 0) << run.err;
    if (c.quiet) {
      EXPECT_EQ(run.err, "");
    }
    if (!c.output.empty()) {
      EXPECT_NE(run.out.find((work / c.output).string() + "\n"), std::string::npos) << run.out;
    }
    if (c.expected) {
      EXPECT_TRUE(work.Read(c.output) == c.expected(added)) << "the output differs";
    }
  }
  EXPECT_TRUE(test::PeakStaysFlat(runs[0], runs[1]));
}

std::function<std::string(size_t)> Repeat(std::string line) {
  return [line](size_t) { return line; };
}

// The selection test reads four characters of the first line.
const std::string kClaimHead = "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\n";
const std::string kClaimRe = "RE,1,1112,202604,YAMADA,1,3010101,,,,,,,42,,,,,,,,,,\r\n";

// Replacement passes its input through record by record; the large output is the small one's
// lines repeated.
MemoryCase Replace(const char* what, const char* command, const std::string& name, const std::string& head,
                   const std::string& line, const char* output, const std::string& outHead,
                   const std::string& outLine) {
  MemoryCase c{what,
               {{"defs.csv", "123,456\r\n"}, {name, head + line}},
               name,
               Repeat(line),
               {command, "--defs", "defs.csv", name},
               output};
  if (std::string(command) == "replace2") {  // with a one-record 国保 file
    c.files.emplace_back("kokuho.UKE", "IR,2\r\n");
    c.args.push_back("kokuho.UKE");
  }
  c.expected = [outHead, outLine](size_t added) {
    std::string bytes = outHead;
    for (size_t i = 0; i <= added; ++i) bytes += outLine;
    return bytes;
  };
  return c;
}

// An FF line of a distinct patient with every measurement set, about as long as the medical
// record's own lines; the converter keeps only a few bytes per patient.
std::string FfRow(size_t patient) {
  const std::string disease = Sjis(u"本態性高血圧症");
  std::map<size_t, std::string> values{{0, std::to_string(10000000 + patient)},
                                       {1, Sjis(u"山田\u3000太郎")},
                                       {3, "202405"},
                                       {5, "1234567"},
                                       {6, "170"},
                                       {7, "60.5"},
                                       {18, disease},
                                       {22, "5.6"},
                                       {31, "120"},
                                       {32, "80"},
                                       {37, "110"},
                                       {52, "5.5"},
                                       {59, disease},
                                       {60, "0101100110101"}};
  for (size_t i = 100; i < 141; i += 4) values.emplace(i, "1");
  return checkup::test::FfLine(141, values) + "\r\n";
}

std::string SmallFf() {
  std::string ff = checkup::test::FfLine(141, {{0, "id"}, {1, "name"}, {3, "ym"}}) + "\r\n";
  for (size_t n = 1; ff.size() < 4096; ++n) ff += FfRow(n);
  return ff;
}

MemoryCase Checkup(const char* what, std::vector<std::string> args, const char* output) {
  MemoryCase c{what,
               {{"ff.txt", SmallFf()}, {"pelmora.csv", "name,\r\n"}},
               "ff.txt",
               [](size_t n) { return FfRow(1000000 + n); },
               std::move(args),
               output};
  return c;
}

const std::string kName = Sjis(u"山田 太郎");
const std::string kCsv = "h,h\r\n1,00042,\x87\x9a,a,a,a,a,a,a,a,a,a," + Sjis(u"〒１２３") + "-4567\r\n";
const std::string kTsv = "h\th\r\nD1\tname\t\t\t\t1234567\r\n";
const std::string kCheckup = "番号,氏名,性別,特定健診受診年月,年齢,備考\n00042,名,M,202402,60,x\n";

// The list conversions pass their input through; the checkup import keeps its qualifying patients,
// here a handful, and the definitions of a TSV run are a small file.
MemoryCase List(const char* what, std::vector<std::pair<std::string, std::string>> files, std::string grown,
                std::string line, std::vector<std::string> args, const char* output) {
  MemoryCase c{what, std::move(files), std::move(grown), Repeat(std::move(line)), std::move(args), output};
  c.quiet = true;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PeakMemory,
    ::testing::Values(
        MemoryCase{
            "ClaimKind", {{"claim.UKE", kClaimHead}}, "claim.UKE", Repeat(kClaimRe), {"claim-kind", "claim.UKE"}},
        Replace("ReplaceCp932", "replace", "kenshin.txt", "ID\tCARTE\r\n",
                "\x8eR\x93\x63\t0000000123\t20260415\t0000000123\r\n", "kenshinR.txt", "ID\tCARTE\r\n",
                "\x8eR\x93\x63\t0000000456\t20260415\t0000000456\r\n"),
        Replace("ReplaceUtf8", "replace", "utf8.txt", "\xEF\xBB\xBFID\tCARTE\n",
                "\xE5\xB1\xB1\xE7\x94\xB0\t0000000123\t20260415\n", "utf8R.txt", "ID\tCARTE\r\n",
                "\x8eR\x93\x63\t0000000456\t20260415\r\n"),
        Replace("Replace2", "replace2", "RECEIPTC.UKE", kClaimHead,
                "RE,1,1112,202604,\"YAMADA\",1,3010101,,,,,,,123,,,,\r\nHO,06139993,,123,1,3,,,,,,\r\n",
                "RECEIPTC_1R.UKE", kClaimHead,
                "RE,1,1112,202604,YAMADA,1,3010101,,,,,,,456,,,,\r\nHO,06139993,,123,1,3,,,,,,\r\n"),
        Checkup("Convert", {"convert", "ff.txt"}, "202405_carte.csv"),
        Checkup("AnonymizeFf", {"anonymize-ff", "ff.txt"}, "ffano.txt"),
        Checkup("Pelmora", {"pelmora", "ff.txt", "--mapping", "pelmora.csv"}, "output.tsv"),
        List("PostcodeCsv", {{"in.csv", kCsv}}, "in.csv",
             "1,0000012345," + kName + ",a,a,a,a,a,a,a,a,a," + Sjis(u"〒１２３－４５６７\r\n"),
             {"postcode", "--year", "06", "--month", "05", "in.csv"}, "202405_postcode.csv"),
        List("PostcodeTsv", {{"in.tsv", kTsv}, {"defs.csv", "0042,D1\r\n"}}, "in.tsv",
             "D1\t" + kName + "\t1\t19600101\t0312345678\t123-4567\r\n",
             {"postcode", "--year", "06", "--month", "05", "--defs", "defs.csv", "in.tsv"}, "202405_postcode.csv"),
        List("TokuteiCheckup", {{"tk.csv", kCheckup}}, "tk.csv",
             "00042,名,M,202402,60,x\n00043,名,M,202312,41,x\n00044,名,M,202301,50,x\n",
             {"tokutei", "--year", "06", "--month", "05", "tk.csv"}, "202405_carte_特定健診.csv"),
        List("TokuteiAdditional", {{"tk.csv", kCheckup}, {"add.csv", "9,x\r\n"}}, "add.csv",
             "9," + kName + std::string(98, ',') + "\r\n",
             {"tokutei", "--year", "06", "--month", "05", "--add", "add.csv", "tk.csv"}, "202405_carte_特定健診.csv")),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tolvik
