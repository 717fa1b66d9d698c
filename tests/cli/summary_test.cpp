// --summary: a run's account on stderr after what the run prints, and nothing else changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/invocation.h"
#include "cli/registry.h"
#include "support/account_fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

// What one call of ReportWith printed on each stream, and the exit status the invocation held at
// its end.
struct Printed {
  std::string out;
  std::string err;
  int status = 0;
};

// Reports all the runs through one Invocation, so the status returned covers the whole sequence.
// The two streams are captured apart: a test sees the order within each, but not how stdout and
// stderr lines interleave.
Printed ReportWith(const test::TempDir& dir, const std::vector<ToolRun>& runs, bool summary) {
  std::map<std::string, std::u16string> options;
  // Without --summary the key is absent from the map, not present with an empty value.
  if (summary) options["summary"] = u"1";
  cli::Invocation inv(Workspace::InFolder(dir.path()), {}, options);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const ToolRun& run : runs) inv.Report(run);
  Printed printed;
  // GoogleTest allows one capture per stream at a time, so both must be ended here before
  // ReportWith can be called again.
  printed.out = testing::internal::GetCapturedStdout();
  printed.err = testing::internal::GetCapturedStderr();
  printed.status = inv.status();
  return printed;
}

// Appends the second account to a copy of the first. The order matters, because the expected
// stderr text is built from the entries in sequence.
RunAccount Joined(RunAccount first, const RunAccount& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Takes the run by value, so a run built beforehand, such as `noticed`, is left without the
// account.
ToolRun WithAccount(ToolRun run, RunAccount account) {
  run.account = std::move(account);
  return run;
}

TEST(Summary, TheAccountFollowsEachRunOnStandardErrorOnlyWhenAsked) {
  test::TempDir dir;
  ToolRun noticed = ToolRun::Wrote(u"a_carte.csv");
  noticed.As<ToolRun::Delivered>()->notice = u"お知らせ";
  // One run of each kind: a written file with a notice, a warning, a failure told on stdout, and a
  // quiet one. The warning's account is empty and must add no line. The last item is built with
  // its length, 3, because a constructor given only the pointer would stop at the NUL and keep
  // just "a".
  const std::vector<ToolRun> runs = {
      WithAccount(noticed, {{u"行: 3件", {}}, {u"定義のない番号: 2件", {u"0000123", u"45"}}}),
      WithAccount(ToolRun::Warning(u"ファイルがありません。"), {}),
      WithAccount({ToolRun::ConsoleFailure{u"Error: 列がありません"}}, {{u"読んだ行: 1件", {}}}),
      WithAccount({ToolRun::Quiet{u"output.tsv"}}, {{u"列: 0件", {std::u16string(u"a\0b", 3)}}}),
  };
  const std::string a = (dir / "a_carte.csv").string() + "\n";
  const std::string tsv = (dir / "output.tsv").string() + "\n";

  // The reference without accounts: paths and the failure go to stdout, the notice and the warning
  // to stderr.
  const Printed plain = ReportWith(dir, runs, false);
  EXPECT_EQ(plain.out, a + "Error: 列がありません\n" + tsv);
  EXPECT_EQ(plain.err, "お知らせ\nファイルがありません。\n");

  const Printed told = ReportWith(dir, runs, true);
  EXPECT_EQ(told.out, plain.out);
  // Each account comes right after its own run's messages, not gathered at the end: the three
  // lines "行: 3件" to "45" stand before the second run's warning. Items are indented by two spaces,
  // and the NUL is spelled out as <U+0000>.
  EXPECT_EQ(told.err,
            "お知らせ\n"
            "行: 3件\n"
            "定義のない番号: 2件\n"
            "  0000123\n"
            "  45\n"
            "ファイルがありません。\n"
            "読んだ行: 1件\n"
            "列: 0件\n"
            "  a<U+0000>b\n");
  EXPECT_EQ(told.status, plain.status);
  // The fixed value is needed beside the comparison, which two equally wrong statuses would also
  // pass.
  EXPECT_EQ(told.status, 2);
}

// The files a run left in `folder`, by name, with their bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  // Keys are relative paths in sorted order, so two snapshots compare equal whatever order the
  // directory is walked in. Folders are not recorded.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().lexically_relative(folder).string()] = test::ReadBytes(e.path());
  return files;
}

// Every command that writes, on its tool's account fixture: with --summary the run's account follows
// on stderr what the run printed there, each file's after its run; stdout, the exit status and every
// file are those of the run without it.
TEST(Summary, EveryCommandTellsItsToolsAccountAndChangesNothingElse) {
  namespace account = test::account;
  // 社保 comes before 国保, as on the command lines below.
  const auto claimPair = Joined(account::Marked(u"社保", account::AnonymizedShaho()),
                                account::Marked(u"国保", account::AnonymizedKokuho()));
  struct Case {
    const char* what;
    account::Files inputs;
    std::vector<std::string> args;  // "@name" stands for the input's path
    RunAccount account;
  };
  const account::Fixture convert2New = account::Convert2New();
  const account::Fixture ff1 = account::Ff1();
  const account::Fixture csv = account::PostcodeCsv();
  const account::Fixture tsv = account::PostcodeTsv();
  const account::Fixture tokutei = account::Tokutei();
  // replace2 needs its definitions beside the two claim files, so this copy of the inputs gets one
  // more file.
  account::Files claimInputs = account::ClaimFiles();
  claimInputs.emplace_back("defs.csv", account::kClaimDefinitions);
  // In the case with a missing file, none.UKE is never written, so only the 国保 account is
  // expected. It is named first, so that anything said about it on stderr precedes that account,
  // as the comparison with plain.err requires.
  const Case cases[] = {
      {"anonymize", account::ClaimFiles(), {"anonymize", "@shaho.UKE", "@kokuho.UKE"}, claimPair},
      {"anonymize, the 社保 file missing",
       account::ClaimFiles(),
       {"anonymize", "@none.UKE", "@kokuho.UKE"},
       account::Marked(u"国保", account::AnonymizedKokuho())},
      {"remove-branch",
       account::ClaimFiles(),
       {"remove-branch", "--mode", "0", "@shaho.UKE", "@kokuho.UKE"},
       Joined(account::Marked(u"社保", account::BranchRemovedShaho()),
              account::Marked(u"国保", account::BranchRemovedKokuho()))},
      {"convert", account::Convert1().inputs, {"convert", "@FF.txt"}, account::Convert1().account},
      {"convert2, old layout", account::Convert2Old().inputs, {"convert2", "@FF.txt"}, account::Convert2Old().account},
      {"convert2, new layout",
       convert2New.inputs,
       {"convert2", "@FF.txt", "--recelist", "@recelist.csv"},
       convert2New.account},
      {"anonymize-ff",
       account::SourceAnonymizer().inputs,
       {"anonymize-ff", "@FF202607.txt"},
       account::SourceAnonymizer().account},
      {"pelmora",
       account::Pelmora().inputs,
       {"pelmora", "@FF.txt", "--mapping", "@pelmora.csv"},
       account::Pelmora().account},
      {"ff1",
       ff1.inputs,
       {"ff1", "--month", "202404", "--ff1-dir", "@FF1", "--spec", "@siyo4.csv", "--append", "@earlier.csv"},
       ff1.account},
      {"replace",
       account::ExportReplace().inputs,
       {"replace", "--defs", "@defs.csv", "@kenshin.txt"},
       account::ExportReplace().account},
      {"replace2",
       claimInputs,
       {"replace2", "--defs", "@defs.csv", "@shaho.UKE", "@kokuho.UKE"},
       Joined(account::ReplacedShaho(), account::ReplacedKokuho())},
      {"postcode, CSV", csv.inputs, {"postcode", "--year", "06", "--month", "04", "@OUTPUT.csv"}, csv.account},
      {"postcode, TSV",
       tsv.inputs,
       {"postcode", "--year", "06", "--month", "04", "@form1.txt", "--defs", "@defs.csv"},
       tsv.account},
      {"tokutei",
       tokutei.inputs,
       {"tokutei", "--year", "06", "--month", "04", "--add", "@add.csv", "@checkup.csv"},
       tokutei.account},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    account::WriteAll(dir, c.inputs);
    const std::filesystem::path out = dir / "out";
    std::filesystem::create_directory(out);
    std::vector<std::string> args = c.args;
    // Turns "@shaho.UKE" into the full path of shaho.UKE in this case's folder; options and plain
    // values pass unchanged.
    for (auto& a : args)
      if (a.size() > 1 && a[0] == '@') a = (dir / a.substr(1)).string();
    // Position 1 is just after the command's name, so no option is parted from its value:
    // {"convert", input} becomes {"convert", "--out", out, input}, and --summary later goes in
    // front of --out.
    args.insert(args.begin() + 1, {"--out", out.string()});
    const auto plain = test::RunCli(TOLVIK_CLI_PATH, args);
    // Taken before the second run, which is given the same output folder and could change these
    // files.
    const auto written = Files(out);
    args.insert(args.begin() + 1, "--summary");
    const auto told = test::RunCli(TOLVIK_CLI_PATH, args);

    // Two empty outputs would be equal too, so the comparison below counts only if the plain run
    // printed something.
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(told.out, plain.out);
    EXPECT_EQ(told.status, plain.status);
    // Exact equality: the account lines must come after everything the plain run wrote to stderr,
    // with nothing between or behind.
    EXPECT_EQ(told.err, plain.err + account::SummaryLines(c.account)) << "plain: " << plain.err;
    EXPECT_EQ(Files(out), written);
  }
}

// Every command takes it, and it takes no value.
TEST(Summary, EveryCommandTakesItWithoutAValue) {
  // The loop goes over the registry itself, so a newly registered command is checked without a
  // change here. With --help no input has to be given.
  for (const auto& c : cli::Commands()) {
    auto help = test::RunCli(TOLVIK_CLI_PATH, {c.name, "--summary", "--help"});
    EXPECT_EQ(help.status, 0) << c.name;
  }
  EXPECT_EQ(test::RunCli(TOLVIK_CLI_PATH, {"anonymize-ff", "--summary=no", "FF.txt"}).err,
            "--summary には値を指定できません（tolvik-cli anonymize-ff --help）\n");
}

}  // namespace
}  // namespace tolvik
