/*
 * Runs the checkup commands of tolvik-cli as a separate program and compares exit status, stdout,
 * stderr and the bytes of the files it writes. The fixture supplies a temporary folder with an out
 * folder inside; With adds that folder to a command, and Line builds the FF records. In most cases
 * here status 1 goes with a warning about an unusable input and status 2 with an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkup/messages.h"
#include "checkup/new_header.h"
#include "core/run/messages.h"
#include "core/text/utf.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

using test::Sjis;
using test::TempDir;

using CliRun = test::CliResult;

// The folder is not used: callers build their paths from it before the call.
CliRun RunCli(const TempDir&, const std::vector<std::string>& args) {
  return test::RunCli(TOLVIK_CLI_PATH, args);
}

// Builds one TAB-separated record from the fields that matter; the others stay empty. An index
// must be below the field count, since it is not checked. Line(53, {}) gives 52 TABs, which serves
// as a header without names.
std::string Line(size_t fields, std::vector<std::pair<size_t, std::string>> values) {
  std::vector<std::string> f(fields);
  for (auto& [i, v] : values) f[i] = v;
  std::string line;
  for (size_t i = 0; i < fields; ++i) line += (i ? "\t" : "") + f[i];
  return line + "\r\n";
}

// dir is declared before out because members are initialised in that order and out is built from
// dir. The out folder has to exist before a run, since the program does not make it.
class CheckupCli : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path out = dir / "out";
  void SetUp() override { std::filesystem::create_directory(out); }
  // Puts --out right after the command name, so args must hold at least the command.
  std::vector<std::string> With(std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"--out", out.string()});
    return args;
  }
};

TEST_F(CheckupCli, ConvertWritesTheCarteCsvAndWarnsOnMissingOrEmptyFiles) {
  auto ff =
      dir.Write("FF.txt", Line(53, {{0, "id"}}) + Line(53, {{0, "007"}, {1, Sjis(u"山田")}, {3, "202405"}, {22, "6"}}));
  CliRun run = RunCli(dir, With({"convert", ff.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (out / "202405_carte.csv").string() + "\n");
  // The heading has twelve names but a data row has eleven cells, so nothing stands under 空列.
  // Field 22 lands under HbA1c, where 6 becomes 6.0; 007 loses its zeros, and the month gains the
  // day 01.
  EXPECT_EQ(test::ReadBytes(out / "202405_carte.csv"),
            Sjis(u"カルテ番号,患者氏名,診療年月日,郵便番号,身長,体重,収縮期血圧,拡張期血圧,HbA1c,LDLコレステロール,"
                 u"尿酸,空列\r\n") +
                "7," + Sjis(u"山田") + ",20240501,,,,,,6.0,,\r\n");

  auto empty = dir.Write("empty.txt", "");
  auto noRows = dir.Write("claim.UKE", "IR,1,13,1\r\nRE,1,1112\r\n");
  for (const auto& [arg, text] : {std::pair{empty.string(), kNotFfFile}, std::pair{noRows.string(), kNotFfFile},
                                  std::pair{std::string(""), kFileMissing}}) {
    run = RunCli(dir, With({"convert", arg}));
    EXPECT_EQ(run.status, 1) << arg;
    EXPECT_EQ(run.out, "") << arg;
    EXPECT_EQ(run.err, ToUtf8(text) + "\n") << arg;
  }
  // This is the name the output would have if the month were empty; the refused inputs must not
  // leave such a file.
  EXPECT_FALSE(std::filesystem::exists(out / "_carte.csv"));
  // A malformed month is an error and not a warning: status 2, with the offending value quoted in
  // the message.
  auto bad = dir.Write("bad.txt", Line(53, {}) + Line(53, {{0, "1"}, {3, "2024/05"}}));
  run = RunCli(dir, With({"convert", bad.string()}));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("2024/05"), std::string::npos);
}

// The CLI removes the old output.tsv of --out only once an old-layout conversion has succeeded.
TEST_F(CheckupCli, Convert2KeepsOutputTsvWhenTheRunFails) {
  auto oldFf = dir.Write("old.txt", Line(3, {}) + Line(141, {{0, "1"}, {3, "202605"}}));
  test::WriteBytes(out / "output.tsv", "old export");
  std::filesystem::create_directory(out / "202605_carte.csv");  // the output cannot be written
  CliRun run = RunCli(dir, With({"convert2", oldFf.string()}));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(test::ReadBytes(out / "output.tsv"), "old export");
  std::filesystem::remove(out / "202605_carte.csv");
  run = RunCli(dir, With({"convert2", oldFf.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out / "output.tsv"));
}

TEST_F(CheckupCli, Convert2PicksTheLayoutAndTheReceiptList) {
  // old.txt and new.txt differ both in their header and in their month, 202605 against 202606. A
  // change to either can affect which layout is chosen.
  auto oldFf = dir.Write("old.txt", Line(3, {}) + Line(141, {{0, "1"}, {3, "202605"}}));
  CliRun run = RunCli(dir, With({"convert2", oldFf.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (out / "202605_carte.csv").string() + "\n");
  const std::string prefix = Sjis(u"[0] カルテ番号,[1] ");
  // The numbered headings belong to the old layout only, so the start of the file is enough to
  // tell which one was used.
  EXPECT_EQ(test::ReadBytes(out / "202605_carte.csv").substr(0, prefix.size()), prefix);

  auto newFf = dir.Write("new.txt", "PT_0001\tx\tx\tIO_0001\r\n" + Line(4, {{0, "00123"}, {3, "202606"}}));
  auto recelist = dir.Write("recelist.csv", "000456,a,b,c,123\r\n");
  run = RunCli(dir, With({"convert2", newFf.string(), "--recelist", recelist.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  // 00123 is looked up as 123 and replaced by 456 from the receipt list. Two commas before the
  // date and 97 after it make 100 cells.
  EXPECT_EQ(test::ReadBytes(out / "202606_carte.csv"),
            Sjis(std::u16string(checkup::NEW_HEADER) + u"\r\n") + "456,,20260601" + std::string(97, ',') + "\r\n");

  auto oneLine = dir.Write("one.txt", "header only\r\n");
  run = RunCli(dir, With({"convert2", oneLine.string()}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, ToUtf8(kNotFfFile) + "\n");
  // An empty argument means that no file was chosen and is a warning with status 1; a path that
  // does not exist is an error with status 2.
  run = RunCli(dir, With({"convert2", ""}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, ToUtf8(checkup::kNoFileChosen) + "\n");
  EXPECT_EQ(RunCli(dir, With({"convert2", (dir / "missing.txt").string()})).status, 2);
}

TEST_F(CheckupCli, AnonymizeFfAndPelmora) {
  auto ff = dir.Write("FF202405.txt", "id\tname\r\n1\t" + Sjis(u"山田") + "\tx\r\n");
  CliRun run = RunCli(dir, With({"anonymize-ff", ff.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (out / "FF202405ano.txt").string() + "\n");
  // The second field of the data line is emptied but its TABs remain, so later fields keep their
  // positions. The header line is copied as it is.
  EXPECT_EQ(test::ReadBytes(out / "FF202405ano.txt"), "id\tname\r\n1\t\tx\r\n");
  run = RunCli(dir, With({"anonymize-ff", ""}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, ToUtf8(checkup::kNoFileChosen) + "\n");

  // Each mapping line is an old and a new column name. The empty new name drops the name column,
  // and id comes out as ID; the third data field has no heading and is dropped too.
  auto mapping = dir.Write("pelmora.csv", "name,\r\nid,ID\r\n");
  run = RunCli(dir, With({"pelmora", ff.string(), "--mapping", mapping.string()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (out / "output.tsv").string() + "\n");
  EXPECT_EQ(test::ReadBytes(out / "output.tsv"), "ID\r\n1\r\n");
  run = RunCli(dir, With({"pelmora", ff.string(), "--mapping", (dir / "none.csv").string()}));
  EXPECT_EQ(run.status, 2);
  // Unlike the other commands here, pelmora reports this error on stdout and leaves stderr empty.
  EXPECT_EQ(run.out.substr(0, 7), "Error: ");
  EXPECT_EQ(run.err, "");
  auto empty = dir.Write("empty.txt", "");
  run = RunCli(dir, With({"pelmora", empty.string(), "--mapping", mapping.string()}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace tolvik
