/*
 * Checks the conversion of a patient list into yyyymm_postcode.csv, a CP932 file of number, name,
 * first day of the month and postal code digits. Cnv reads CSV, which carries the patient number
 * itself; Cnv2 reads TSV and looks the number up by data id in a definition file. ChooseInput
 * tells the kind of a file, and Execute takes the whole form and runs the conversion for its kind,
 * telling the kind anew when the input is not the path last chosen. Refused input comes back as a
 * warning in the result, and then no output is written.
 */
#include "lists/postcode.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/files/error.h"
#include "core/text/utf.h"
#include "lists/target_month.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"
#include "support/temp_dir.h"

namespace tolvik::lists::postcode {
namespace {

using test::Sjis;
using test::TempDir;

constexpr char kOutputHeader[] =
    "\x8a\xb3\x8e\xd2\x94\xd4\x8d\x86,\x8e\x81\x96\xbc,\x90\x66\x97\xc3\x94\x4e\x8c\x8e,"
    "\x97\x58\x95\xd6\x94\xd4\x8d\x86\r\n";  // 患者番号,氏名,診療年月,郵便番号

// A CSV input line: the patient number in item 1, the name in item 2, the postal code in item 12.
std::string CsvLine(std::string_view karte, std::string_view name, std::string_view post) {
  // Items count from 0, so the line has thirteen, the fewest that a CSV line may have. The values
  // go in as they are, so a name with a comma has to bring its own quotes.
  return "1," + std::string(karte) + "," + std::string(name) + ",a,a,a,a,a,a,a,a,a," + std::string(post) + "\r\n";
}

// gtest builds a new fixture for each test, so each one starts with a folder of its own, which
// takes both the inputs and the output.
class PostcodeTest : public ::testing::Test {
 protected:
  std::u16string Path(std::string_view name) const { return FromPath(dir / std::string(name)); }
  std::u16string Write(std::string_view name, std::string_view bytes) const {
    dir.Write(std::string(name), bytes);
    return Path(name);
  }

  TempDir dir;
  // Declared after dir because its initializer uses dir.path(), and members are built in the order
  // of their declaration. The month of an output comes from the arguments of the run, not from
  // this date.
  Workspace ws = Workspace::InFolder(dir.path(), {2024, 5, 15});
};

// The larger count decides, and a tie goes to the tabs: three commas and three tabs give 2, four
// commas and three tabs give 1. A line with neither gives 0.
TEST(GetTextFileFormat, TellsTsvFromCsvByCountingTabsAndCommas) {
  const std::pair<std::u16string, int> cases[] = {
      {u"a,b,c,d\te\tf\tg", 2}, {u"a,b,c,d,e\tf\tg\th", 1}, {u"abc", 0}, {u"", 0}, {u"a\tb", 2}, {u"a,b", 1},
  };
  for (const auto& [line, kind] : cases) EXPECT_EQ(GetTextFileFormat(line), kind) << ToUtf8(line);
}

// Full-width digits come out in their ASCII form; the postal mark and both kinds of hyphen are
// dropped.
TEST(PostDigits, KeepsHalfAndFullWidthDigitsOnly) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"〒１２３－４５６７", u"1234567"},
      {u"123-4567", u"1234567"},
      {u"０９", u"09"},
      {u"abc", u""},
      {u"", u""},
      {u"٣1", u"1"},  // other scripts' digits are not postal digits
  };
  for (const auto& [post, digits] : cases) EXPECT_EQ(PostDigits(post), digits);
}

// Each line is cut at its first comma, so "D3,x" is one id, and a line without a comma defines
// nothing. Ids are compared with their blanks and case, so "D2 " is not "D2". An unknown id gives
// an empty number.
TEST_F(PostcodeTest, DefinitionsMapDataIdsExactlyWithTheLastLineWinning) {
  Write("defs.csv", "0001,D1\r\n0002,D1\r\n0003,D2 \r\nnocomma\r\n0004,D3,x\r\n\x87\x9a,D4\r\n");
  KarteDefinitions defs(ToPath(Path("defs.csv")));
  const std::pair<std::u16string, std::string> cases[] = {
      {u"D1", "0002"},   {u"D2", ""}, {u"D2 ", "0003"}, {u"d1", ""},
      {u"D3,x", "0004"}, {u"D3", ""}, {u"nocomma", ""}, {u"D4", "\x87\x9a"},  // the number keeps its own bytes
  };
  for (const auto& [id, karte] : cases) EXPECT_EQ(defs.GetKarte(id), karte) << ToUtf8(id);
}

TEST_F(PostcodeTest, CsvInputBecomesNumberNameMonthAndDigits) {
  std::string input = "header,with,commas\r\n";
  // The number is read as an integer: leading zeros and a plus sign vanish, and 3000000000, too
  // large for a signed 32-bit value, survives. ABC and the long row of nines, which does not fit
  // 64 bits, both become 0.
  input += CsvLine("0000012345", "\x8e\x52\x93\x63", "\x81\xa7\x82\x50\x82\x51\x82\x52-4567");  // 山田, 〒１２３
  input += CsvLine("ABC", "\x87\x9a\x85\x40", "1");                 // an NEC code and an unassigned code stay as read
  input += CsvLine("3000000000", "\x8e\x81\x81\x40\x96\xbc", "2");  // a full-width space stays in the name
  input += CsvLine("-007", "\"quoted,name\"", "3");
  input += CsvLine("99999999999999999999", "n", "4");
  input += CsvLine(" +42 ", "n", "5");
  input += "  \t\r\n";                                     // blank
  // Twelve items end at item 11, so there is no item 12 to take a postal code from, and the line
  // is left out instead of being written with an empty one.
  input += "1,2,3,4,5,6,7,8,9,10,11,12\r\n";               // twelve items
  input += "1,9,half space,4,5,6,7,8,9,10,11,12,777\r\n";  // a blank inside a name keeps it one item
  input +=
      "1, 8 ,\x8e\x52\x93\x63 \x91\xbe\x98\x59 ,4,5,6,7,8,9,10,11,12, 1-2 \r\n";  // 山田 太郎, blanks around items go
  input += " 1,7,\xd4\xcf\xc0\xde \xc0\xdb\xb3,4,5,6,7,8,9,10,11,12,333\r\n";  // ﾔﾏﾀﾞ ﾀﾛｳ in half-width kana
  input += "1,6,a b,4,5,6,7,8,9,10,11,12\r\n";  // twelve items even though the name holds a blank
  // Era year 06 is 2024, as 2018 is added to it, and the month is written as its first day,
  // 20240501.
  auto run = Cnv(ws, u"06", u"05", Write("in.csv", input));

  ASSERT_FALSE(tolvik::test::Refusal(run));
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_postcode.csv");
  EXPECT_EQ(tolvik::test::Message(run), u"202405_postcode.csvが作成されました");
  EXPECT_EQ(dir.Read("202405_postcode.csv"), std::string(kOutputHeader) +
                                                 "12345,\x8e\x52\x93\x63,20240501,1234567\r\n"
                                                 "0,\x87\x9a\x85\x40,20240501,1\r\n"
                                                 "3000000000,\x8e\x81\x81\x40\x96\xbc,20240501,2\r\n"
                                                 "-7,quoted,name,20240501,3\r\n"
                                                 "0,n,20240501,4\r\n"
                                                 "42,n,20240501,5\r\n"
                                                 "9,half space,20240501,777\r\n"
                                                 "8,\x8e\x52\x93\x63 \x91\xbe\x98\x59,20240501,12\r\n"
                                                 "7,\xd4\xcf\xc0\xde \xc0\xdb\xb3,20240501,333\r\n");
}

TEST_F(PostcodeTest, UnicodeInputIsWrittenAsShiftJis) {
  // The byte order mark marks the input as UTF-8, so here the name has to be converted, while
  // CP932 input keeps its bytes.
  std::string input = "\xef\xbb\xbfh,h\n" + CsvLine("7", "山田", "１２３");
  auto run = Cnv(ws, u"06", u"05", Write("in.csv", input));
  ASSERT_FALSE(tolvik::test::Refusal(run));
  EXPECT_EQ(dir.Read("202405_postcode.csv"), kOutputHeader + Sjis(u"7,山田,20240501,123\r\n"));
}

// The id is item 0 and the postal code item 5, so a line needs five tabs: the one with four is
// left out, the one with six is kept. Numbers are copied from the definitions as text, so 0001
// keeps its zeros, unlike in CSV input. D9 has no definition and still gives a row, with an empty
// number. Quotes hold the tab inside an id together, which lets it match the third definition.
TEST_F(PostcodeTest, TsvInputTakesThePatientNumberFromTheDefinitions) {
  std::string input = "id\tname\tb\tc\td\tpost\r\n";
  input += "D1\t\x8e\x52\x93\x63 \x91\xbe\t\t\t\t\x82\x50\x82\x51\r\n";  // blanks are no separators
  input += "D9\tunknown\t\t\t\t3\r\n";
  input += "D2\tfour tabs\t\t\t4\r\n";
  input += "D2\ttrailing tab\t\t\t\t5\t\r\n";
  input += "\"D\t2\"\tquoted\t\t\t\t6\r\n";
  Write("defs.csv", "0001,D1\r\n0002,D2\r\n0003,D\t2\r\n");
  auto run = Cnv2(ws, u"06", u"05", Write("in.tsv", input), Path("defs.csv"));
  ASSERT_FALSE(tolvik::test::Refusal(run));
  EXPECT_EQ(dir.Read("202405_postcode.csv"), std::string(kOutputHeader) +
                                                 "0001,\x8e\x52\x93\x63 \x91\xbe,20240501,12\r\n"
                                                 ",unknown,20240501,3\r\n"
                                                 "0002,trailing tab,20240501,5\r\n"
                                                 "0003,quoted,20240501,6\r\n");
}

TEST_F(PostcodeTest, HeaderOnlyInputGivesHeaderOnlyOutput) {
  auto run = Cnv(ws, u"07", u"12", Write("in.csv", "a,b\r\n"));
  EXPECT_EQ(tolvik::test::Output1(run), u"202512_postcode.csv");
  EXPECT_EQ(dir.Read("202512_postcode.csv"), kOutputHeader);
}

TEST_F(PostcodeTest, RefusalsWriteNothing) {
  std::u16string csv = Write("in.csv", "h,h\r\n");
  std::u16string tsv = Write("in.tsv", "h\th\r\n");
  std::u16string defs = Write("defs.csv", "1,D1\r\n");
  std::u16string missing = Path("missing");
  struct Case {
    ToolRun run;
    const char16_t* warning;
  };
  // The runs take place while this array is built, before the first check below. A missing file
  // together with month 13 is reported as a bad month, and a folder counts as a missing file.
  const Case cases[] = {
      {Cnv(ws, u"6", u"05", csv), kBadTargetMonth},  // one year character
      {Cnv(ws, u"06", u"13", csv), kBadTargetMonth},
      {Cnv(ws, u"AB", u"05", csv), kBadTargetMonth},
      {Cnv(ws, u"6", u"05", missing), kBadTargetMonth},  // the month is checked first
      {Cnv(ws, u"06", u"05", missing), kNoOutputFile},
      {Cnv(ws, u"06", u"05", FromPath(dir.path())), kNoOutputFile},
      {Cnv2(ws, u"06", u"13", missing, missing), kBadTargetMonth},
      {Cnv2(ws, u"06", u"05", missing, defs), kNoIntermediateFile},
      {Cnv2(ws, u"06", u"05", tsv, missing), kNoDefinitionFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tolvik::test::Refusal(c.run), c.warning);
    EXPECT_TRUE(tolvik::test::Output1(c.run).empty());
  }
  // The three entries are the inputs written above, so no refused run has left an output or a
  // temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(PostcodeTest, ChoosingTheInputRecognisesItsKind) {
  struct Case {
    std::string bytes;
    std::u16string kind;
  };
  // The UTF-16 mark is a literal of its own because an "a" right after \xfe would be read as part
  // of the hex escape. The length 8 is given because the text holds zero bytes, at which the
  // string would otherwise end.
  const Case cases[] = {
      {"a,b,c\r\nx\r\n", u"CSV"},
      {"a\tb\r\n", u"TSV"},
      {std::string("\xff\xfe"
                   "a\0\t\0b\0",
                   8),
       u"TSV"},  // UTF-16 by its mark
      {"abc\r\n", u""},
  };
  for (const auto& c : cases) {
    std::u16string path = Write("chosen", c.bytes);
    auto choice = ChooseInput(path);
    ASSERT_FALSE(choice.refused());
    EXPECT_EQ(choice->path, path);
    EXPECT_EQ(choice->kind, c.kind);
  }
  // An empty path and an empty file are refused with the same warning, whereas the file with "abc"
  // above is accepted with an empty kind.
  for (std::u16string path : {std::u16string(), Write("empty", "")}) {
    auto choice = ChooseInput(path);
    ASSERT_TRUE(choice.refused());
    EXPECT_EQ(choice.warning(), kNotOutputFile);
  }
}

// The input box holds the path its choice recognised.
TEST_F(PostcodeTest, ExecuteFollowsTheKindBox) {
  std::u16string csv = Write("in.csv", "h,h\r\n" + CsvLine("1", "n", "1"));
  std::u16string tsv = Write("in.tsv", "h\th\r\nD1\tn\t\t\t\t1\r\n");
  std::u16string defs = Write("defs.csv", "5,D1\r\n");

  // The form holds year, month, kind, input, definitions and the path last recognised. Input and
  // recognised path are equal throughout this test, so the kind box is followed, with the blanks
  // around its text ignored.
  auto run = Execute(ws, {u"06", u"05", u" CSV ", csv, u"", csv});
  EXPECT_TRUE(run.ran);
  EXPECT_EQ(run.kind, kCsvKind);
  EXPECT_EQ(tolvik::test::Output1(run.run), u"202405_postcode.csv");
  EXPECT_EQ(dir.Read("202405_postcode.csv"), kOutputHeader + std::string("1,n,20240501,1\r\n"));

  // Here ran is true although the blank definitions are refused, so it does not tell that a file
  // was written; the refusal has to be checked as well.
  run = Execute(ws, {u"06", u"05", u"TSV", tsv, u" ", tsv});
  EXPECT_TRUE(run.ran);
  EXPECT_EQ(tolvik::test::Refusal(run.run), kChooseDefinitions);

  // Month 06 gives the output another name, so the CSV result of the first run cannot pass for
  // this one.
  run = Execute(ws, {u"06", u"06", u"TSV", tsv, defs, tsv});
  EXPECT_EQ(run.kind, kTsvKind);
  EXPECT_EQ(dir.Read("202406_postcode.csv"), kOutputHeader + std::string("5,n,20240601,1\r\n"));

  run = Execute(ws, {u"06", u"07", u"", csv, defs, csv});
  EXPECT_FALSE(run.ran);
  EXPECT_EQ(tolvik::test::Refusal(run.run), kNotOutputFile);
  // With an empty kind the input is still looked at first: a blank path and a missing file get
  // warnings of their own, not the one for the missing kind.
  for (const auto& [input, warning] :
       {std::pair<std::u16string, std::u16string>{u" ", kNoFileChosen}, {Path("none.csv"), kNoOutputFile}}) {
    run = Execute(ws, {u"06", u"07", u"", input, defs, input});
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(tolvik::test::Refusal(run.run), warning);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "202407_postcode.csv"));
}

TEST_F(PostcodeTest, ARunRecognisesAnInputPathTheLastChoiceDidNot) {
  std::u16string csv = Write("in.csv", "h,h\r\n" + CsvLine("1", "n", "1"));
  std::u16string tsv = Write("in.tsv", "h\th\r\nD1\tn\t\t\t\t2\r\n");
  std::u16string empty = Write("empty.txt", "");
  std::u16string plain = Write("plain.txt", "abc\r\n");
  std::u16string defs = Write("defs.csv", "5,D1\r\n");
  std::u16string missing = Path("missing.csv");
  // Held in an optional below, so that a file recognised as neither kind, whose text is empty,
  // differs from one that was not recognised again.
  struct Again {
    std::u16string kind;
  };
  struct Case {
    const char* what;
    Form form;
    bool ran;
    std::optional<std::u16string> warning;
    std::string written;         // the output's lines after its header; empty: nothing written
    std::optional<Again> again;  // unset: the input was not recognised again, or was refused
  };
  // Where the input differs from the path last recognised, the file overrules the kind box: a TSV
  // typed while the box says CSV goes to the TSV conversion and so needs definitions. In the last
  // case the paths are equal, and the kind is not told again.
  const Case cases[] = {
      {"tsv typed over a chosen csv",
       {u"06", u"05", u"CSV", tsv, u"", csv},
       true,
       kChooseDefinitions,
       "",
       Again{u"TSV"}},
      {"tsv typed over a chosen csv, definitions named",
       {u"06", u"05", u"CSV", tsv, defs, csv},
       true,
       std::nullopt,
       "5,n,20240501,2\r\n",
       Again{u"TSV"}},
      {"csv typed over a chosen tsv",
       {u"06", u"05", u"TSV", csv, defs, tsv},
       true,
       std::nullopt,
       "1,n,20240501,1\r\n",
       Again{u"CSV"}},
      {"csv typed with nothing chosen",
       {u"06", u"05", u"", csv, u"", u""},
       true,
       std::nullopt,
       "1,n,20240501,1\r\n",
       Again{u"CSV"}},
      {"an empty file typed", {u"06", u"05", u"CSV", empty, u"", csv}, true, kNotOutputFile, "", std::nullopt},
      {"a file of neither kind typed", {u"06", u"05", u"CSV", plain, u"", csv}, false, kNotOutputFile, "", Again{u""}},
      {"a missing file typed", {u"06", u"05", u"CSV", missing, u"", csv}, true, kNoOutputFile, "", std::nullopt},
      {"the chosen path",
       {u"06", u"05", u"CSV", csv, u"", csv},
       true,
       std::nullopt,
       "1,n,20240501,1\r\n",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder and one month, so an output left by an earlier case would spoil
    // the check that nothing was written.
    std::filesystem::remove(dir / "202405_postcode.csv");
    auto run = Execute(ws, c.form);
    EXPECT_EQ(run.ran, c.ran);
    EXPECT_EQ(tolvik::test::Refusal(run.run), c.warning);
    if (c.written.empty())
      EXPECT_FALSE(std::filesystem::exists(dir / "202405_postcode.csv"));
    else
      EXPECT_EQ(dir.Read("202405_postcode.csv"), kOutputHeader + c.written);
    // An ASSERT, because after a mismatch the lines below could read an empty optional.
    ASSERT_EQ(run.recognised.has_value(), c.again.has_value());
    if (!c.again) continue;
    EXPECT_EQ(run.recognised->kind, c.again->kind);
  }
}

#ifndef _WIN32
// The kind would take what the pipe gives and the run would get nothing more.
TEST_F(PostcodeTest, APipeTypedIntoTheInputBoxIsRefusedBeforeItIsReadTwice) {
  // Nothing ever writes to the pipe, so a plain blocking open for reading would hang the test. Its
  // path differs from the chosen one, which calls for telling its kind, and the outcome is an
  // Error, not a warning in the result.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_THROW(Execute(ws, {u"06", u"05", u"CSV", Path("pipe"), u"", Path("in.csv")}), Error);
}
#endif

// The account of both kinds: the patients written, the short lines left out, the patients without a
// postal code, and for a TSV input the data ids without a patient number, each once.
TEST_F(PostcodeTest, TheAccountTellsThePatientsWrittenAndWhatTheyLack) {
  namespace account = tolvik::test::account;
  const account::Fixture csv = account::PostcodeCsv();
  const account::Fixture tsv = account::PostcodeTsv();
  account::WriteAll(dir, csv.inputs);
  account::WriteAll(dir, tsv.inputs);
  // The output is named by the month alone, so both runs share 202404_postcode.csv. What is
  // compared is the account each run returned, against the one its fixture holds.
  ToolRun fromCsv = Cnv(ws, u"06", u"04", Path("OUTPUT.csv"));
  EXPECT_EQ(tolvik::test::Output1(fromCsv), u"202404_postcode.csv");
  EXPECT_EQ(account::SummaryLines(fromCsv.account), account::SummaryLines(csv.account));
  ToolRun fromTsv = Cnv2(ws, u"06", u"04", Path("form1.txt"), Path("defs.csv"));
  EXPECT_EQ(account::SummaryLines(fromTsv.account), account::SummaryLines(tsv.account));
}

}  // namespace
}  // namespace tolvik::lists::postcode
