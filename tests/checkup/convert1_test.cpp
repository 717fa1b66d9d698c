/*
 * Runs CreateCarteCsv and ExportPlainCsv on files written to a temporary folder, then compares the
 * CSV, the outcome and what is left in the folder. Many tests go through Converted, which writes
 * the input, runs the conversion and reads the output back. A refused run returns its text in the
 * ToolRun, while a stopped run throws Error, so tests that expect an Error call the function
 * directly. The folder counts include the input file itself.
 */
#include "checkup/convert1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "checkup/number_format.h"
#include "core/files/error.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "ff_fixture.h"
#include "support/account_fixtures.h"
#include "support/outcome.h"

namespace tolvik::checkup {
namespace {

using namespace test;

// The number of fields a line needs here to give a row: one with 52 is left out. Fields are
// counted from 0, so field 52 is the last.
constexpr size_t kFields = 53;
const std::string kHeaderLine = FfLine(kFields, {{0, "ID"}, {1, "NAME"}, {3, "YM"}});

// The initialiser of ws uses dir.path(), so dir has to stay declared before it. The folder belongs
// to the object, which lets a test list its contents after the run.
struct Converted {
  TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  ToolRun result;
  std::vector<std::string> lines;  // of the written CSV

  explicit Converted(const std::string& ffBytes) {
    auto ff = dir.Write("FF202405.txt", ffBytes);
    result = CreateCarteCsv(ws, FromPath(ff));
    // A refused run names no output to read, so lines stays empty.
    if (!tolvik::test::Refusal(result)) lines = test::Lines(dir.Read(ToPath(tolvik::test::Output1(result))));
  }
};

TEST(FormatOneDecimal, RoundsHalfAwayFromZeroOnTheDecimalText) {
  // Rounding works on the decimal digits, not the binary value: 0.15 is stored slightly below 0.15
  // and would otherwise give 0.1. A carry may add a digit, as 9.95 gives 10.0, and -0.04 loses its
  // sign with its last non-zero digit.
  const std::pair<double, std::u16string> cases[] = {
      {6, u"6.0"},      {65.27, u"65.3"}, {6.25, u"6.3"},    {60.25, u"60.3"},
      {0.15, u"0.2"},   {0.05, u"0.1"},   {9.95, u"10.0"},   {99.96, u"100.0"},
      {-6.25, u"-6.3"}, {-0.04, u"0.0"},  {6.24999, u"6.2"}, {1e20, u"100000000000000000000.0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatOneDecimal(value), text) << value;
  // From the text read, its digits are rounded as they stand: the same as from the number.
  std::mt19937 random(20240712);
  // Every fifth text is negative and every third has no point. At most nine digits stand before
  // the point and six after it, 15 in all, which a double holds without changing them. That is why
  // both calls must agree. The fixed seed makes a failure repeatable.
  for (int n = 0; n < 100000; ++n) {
    std::string text = n % 5 == 0 ? "-" : "";
    for (int k = static_cast<int>(random() % 9) + 1; k > 0; --k) text += static_cast<char>('0' + random() % 10);
    if (n % 3 != 0) {
      text += '.';
      for (int k = static_cast<int>(random() % 6) + 1; k > 0; --k) text += static_cast<char>('0' + random() % 10);
    }
    const double value = ParseNumber(text).value();
    ASSERT_EQ(FormatOneDecimal(value, text), FormatOneDecimal(value)) << text;
  }
  // The fraction is cut off towards zero; rounding down would give -3 for -2.5.
  EXPECT_EQ(TruncText(165.8), u"165");
  EXPECT_EQ(TruncText(-2.5), u"-2");
}

TEST(CreateCarteCsv, AppliesTheColumnRules) {
  struct Case {
    size_t field;
    std::string in;
    size_t column;
    std::string out;
  };
  // Field 5 has to be seven digits once trimmed. 999 is emptied in fields 31, 32 and 37, and 99.9
  // in fields 22 and 52. Field 22 gains a decimal where it has none, so 6 becomes 6.0, but 6.25
  // stays unrounded; field 7 is rounded to one decimal, so 60.25 becomes 60.3.
  const Case cases[] = {
      {5, "1234567", 3, "1234567"},
      {5, " 1234567 ", 3, "1234567"},
      {5, "123-4567", 3, ""},
      {5, "123456", 3, ""},
      {6, "0", 4, ""},
      {6, "abc", 4, ""},
      {6, "165.8", 4, "165"},
      {6, "300", 4, "300"},  // the cap empties only a value above 300
      {6, "301", 4, ""},
      {6, "350.5", 4, "350"},
      {6, " 170 ", 4, "170"},
      {7, "60", 5, "60.0"},
      {7, "60.27", 5, "60.3"},
      {7, "60.25", 5, "60.3"},
      {7, "300", 5, "300.0"},
      {7, "400", 5, ""},
      {7, "0", 5, ""},
      {31, "999", 6, ""},
      {31, "abc", 6, "abc"},
      {31, " 120 ", 6, "120"},
      {32, "999", 7, ""},
      {32, "80", 7, "80"},
      {22, "99.9", 8, ""},
      {22, "6", 8, "6.0"},
      {22, "6.25", 8, "6.25"},
      {22, "", 8, ""},
      {22, " 5.8 ", 8, "5.8"},
      {37, "999", 9, ""},
      {37, "120.7", 9, "120"},
      {37, "120", 9, "120"},
      {37, "x.5", 9, "0"},
      {52, "5", 10, "5.0"},
      {52, "99.9", 10, ""},
  };
  std::vector<std::string> ff{kHeaderLine};
  // Each case gets a carte number of its own, from 100 up, because a repeated number would be
  // dropped as a duplicate. With one field set per line, no case can influence another.
  for (size_t i = 0; i < std::size(cases); ++i)
    ff.push_back(FfLine(kFields, {{0, std::to_string(100 + i)}, {3, "202405"}, {cases[i].field, cases[i].in}}));
  Converted run(CrLf(ff));
  ASSERT_FALSE(tolvik::test::Refusal(run.result));
  // The header comes first, so case i is answered by line i + 1. The assertion ends the test
  // before the loop could read past the last line.
  ASSERT_EQ(run.lines.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto row = test::Split(run.lines[i + 1], ',');
    // Empty columns still have their commas, so a row has eleven parts whatever it holds. Columns
    // up to 10 are read next.
    ASSERT_EQ(row.size(), 11u) << run.lines[i + 1];
    EXPECT_EQ(row[cases[i].column], cases[i].out) << "field " << cases[i].field << " value '" << cases[i].in << "'";
  }
}

TEST(CreateCarteCsv, OneRowPerPatientDatedByTheFirstDataLine) {
  const std::string name = Sjis(u"山田　太郎");
  const std::string ff = CrLf({
      FfLine(kFields, {{0, "000123"}, {1, "header-like"}, {3, "209901"}}),  // line 1: never a row
      FfLine(kFields, {{0, "000123"}, {1, name}, {3, "202405"}}),
      FfLine(kFields, {{0, "000123 "}, {3, "202405"}}),  // trimmed duplicate
      FfLine(kFields, {{0, "ab1"}, {3, "202406"}}),
      FfLine(kFields, {{0, "AB1"}, {3, "202406"}}),  // letter case ignored
      FfLine(kFields, {{0, Sjis(u"ｘ１")}}),
      FfLine(kFields, {{0, Sjis(u"Ｘ１")}}),             // full-width letters have case too
      FfLine(kFields - 1, {{0, "777"}, {3, "202405"}}),  // too few fields
      FfLine(kFields, {{0, ""}, {3, "202405"}}),         // no carte number
      FfLine(kFields, {{0, "0000"}, {3, "202407"}}),
      FfLine(kFields, {{0, "0"}}),
  });
  Converted run(ff);
  EXPECT_EQ(tolvik::test::Output1(run.result), u"202405_carte.csv");
  EXPECT_EQ(tolvik::test::Message(run.result), u"202405_carte.csvが作成されました");
  const std::vector<std::string> expected{
      Sjis(kCarteCsvHeader),    "123," + name + ",20240501,,,,,,,,",
      "ab1,,20240501,,,,,,,,",  Sjis(u"ｘ１") + ",,20240501,,,,,,,,",
      "0000,,20240501,,,,,,,,", "0,,20240501,,,,,,,,",
  };
  EXPECT_EQ(run.lines, expected);
}

TEST(CreateCarteCsv, SplitsAtTabsOnlySoACommaInANameShiftsNothing) {
  // The comma in field 1 must not move the fields behind it: field 3 still gives the date, and the
  // 6 of field 22 arrives as 6.0. The double quotes are taken out of both the number and the name.
  const std::string ff = CrLf({kHeaderLine, FfLine(kFields, {{0, "\"5\""}, {1, "A,\"B\""}, {3, "202405"}, {22, "6"}})});
  Converted run(ff);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], "5,A,B,20240501,,,,,,6.0,,");
}

TEST(CreateCarteCsv, KeepsTheBytesOfFieldsItPassesThrough) {
  const std::string odd = "\x81\x20\xFD\xA0";  // not CP932 text
  const std::string nec = "\xED\x40";          // an NEC-selected code that CP932 writes back as FA 5C
  // Trimming may remove the outer spaces only; the 0x20 inside odd has to stay. The point in field
  // 52 matters, since text without one has to convert to a number there, and abc stops the run in
  // a later test.
  const std::string ff = CrLf(
      {kHeaderLine,
       FfLine(kFields,
              {{0, odd}, {1, odd}, {3, "202405"}, {22, " " + nec + ".5 "}, {37, " " + nec + " "}, {52, nec + "."}})});
  Converted run(ff);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], odd + "," + odd + ",20240501,,,,,," + nec + ".5," + nec + "," + nec + ".");
}

TEST(CreateCarteCsv, ReadsAFileWithAByteOrderMark) {
  // The mark has the input read as UTF-8, while the CSV is still written in Shift_JIS, so the name
  // changes its bytes on the way.
  const std::string ff =
      "\xEF\xBB\xBF" + CrLf({kHeaderLine, FfLine(kFields, {{0, "1"}, {1, ToUtf8(u"佐藤")}, {3, "202405"}})});
  Converted run(ff);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], "1," + Sjis(u"佐藤") + ",20240501,,,,,,,,");
}

TEST(CreateCarteCsv, WarningsAndStopsWriteNothing) {
  {
    // An empty path is refused with the same text as a missing file. CheckChosenFfFile refuses an
    // empty file but accepts one blank line, so passing that check does not promise that the run
    // will find a data row.
    TempDir dir;
    auto ws = Workspace::InFolder(dir.path());
    EXPECT_EQ(tolvik::test::Refusal(CreateCarteCsv(ws, FromPath(dir / "none.txt"))), kFileMissing);
    EXPECT_EQ(tolvik::test::Refusal(CreateCarteCsv(ws, u"")), kFileMissing);
    EXPECT_EQ(tolvik::test::Refusal(CreateCarteCsv(ws, FromPath(dir.Write("empty.txt", "")))), kNotFfFile);
    EXPECT_EQ(CheckChosenFfFile(dir / "empty.txt"), kNotFfFile);
    EXPECT_EQ(CheckChosenFfFile(dir.Write("one.txt", "\r\n")), std::nullopt);
  }
  // The year-month becomes part of the output's name, so a slash or a colon in it throws. The
  // single entry left in the folder is the input.
  for (const std::string& bad : {std::string("2024/05"), std::string("2024:05")}) {
    TempDir dir;
    auto ff = dir.Write("ff.txt", CrLf({kHeaderLine, FfLine(kFields, {{0, "1"}, {3, bad}})}));
    EXPECT_THROW(CreateCarteCsv(Workspace::InFolder(dir.path()), FromPath(ff)), Error) << bad;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << bad;
  }
  // The month is valid here and the output could be named, yet text in field 52 that is no number
  // must stop the run without leaving that file.
  for (const std::string& bad : {std::string("ND"), std::string("abc")}) {
    TempDir dir;
    auto ff = dir.Write("ff.txt", CrLf({kHeaderLine, FfLine(kFields, {{0, "1"}, {3, "202405"}, {52, bad}})}));
    EXPECT_THROW(CreateCarteCsv(Workspace::InFolder(dir.path()), FromPath(ff)), Error) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir / "202405_carte.csv"));
  }
}

TEST(CreateCarteCsv, AFileWithoutDataRowsIsRefusedAndWritesNothing) {
  const std::string shortLine = FfLine(kFields - 1, {{0, "1"}, {3, "202405"}});
  const std::pair<const char*, std::string> cases[] = {
      {"lines of 52 fields", CrLf({kHeaderLine, shortLine, shortLine})},
      {"empty first fields", CrLf({kHeaderLine, FfLine(kFields, {{3, "202405"}}), FfLine(kFields, {{0, "\"\""}})})},
      {"only the header line", CrLf({kHeaderLine})},
      {"a claim file", CrLf({"IR,1,13,1,1234567,," + Sjis(u"医院") + ",202405,00,", "RE,1,1112,42405,A"})},
      {"a CSV", CrLf({"a,b,c", "1,2,3"})},
  };
  for (const auto& [what, bytes] : cases) {
    Converted run(bytes);
    EXPECT_EQ(tolvik::test::Refusal(run.result), std::optional<std::u16string>(kNotFfFile)) << what;
    EXPECT_EQ(tolvik::test::Output1(run.result), u"") << what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir.path()), {}), 1) << what << ": only the input";
  }
}

TEST(CreateCarteCsv, TheYearMonthMayComeFromALaterRow) {
  const std::string ff = CrLf({kHeaderLine, FfLine(kFields, {{0, "1"}}), FfLine(kFields, {{0, "2"}, {3, "202405"}}),
                               FfLine(kFields, {{0, "3"}, {3, "202406"}})});
  Converted run(ff);
  EXPECT_EQ(tolvik::test::Output1(run.result), u"202405_carte.csv");
  // Patient 1 is converted before a month is known, so its date is the bare day 01. Patient 2
  // brings 202405, which then also dates patient 3 in spite of the 202406 on that line.
  const std::vector<std::string> expected{Sjis(kCarteCsvHeader), "1,,01,,,,,,,,", "2,,20240501,,,,,,,,",
                                          "3,,20240501,,,,,,,,"};
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir.path()), {}), 2) << "the input and the CSV";
}

// The name is the later row's; a folder under the name the first rows would have given is no obstacle.
TEST(CreateCarteCsv, AFolderOfTheFirstRowsNameIsNoObstacle) {
  TempDir dir;
  std::filesystem::create_directory(dir / "_carte.csv");
  auto ff =
      dir.Write("ff.txt", CrLf({kHeaderLine, FfLine(kFields, {{0, "1"}}), FfLine(kFields, {{0, "2"}, {3, "202405"}})}));
  ToolRun run = CreateCarteCsv(Workspace::InFolder(dir.path()), FromPath(ff));
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_carte.csv");
  // The header and both patients: the row converted before the name was known must be in the file
  // too.
  EXPECT_EQ(test::Lines(dir.Read("202405_carte.csv")).size(), 3u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "_carte.csv"));
}

// Two carte numbers are the same patient when their texts are equal after case mapping, whatever bytes
// spell them.
TEST(CreateCarteCsv, FindsADuplicateByItsTextNotItsBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xED\x40", "\xFA\x5C"},          // one kanji under its NEC-selected and its IBM code
      {Sjis(u"ａb１"), Sjis(u"ＡB１")},  // full-width and ASCII letters mixed
      {Sjis(u"ω"), Sjis(u"Ω")},          // Greek has case too
  };
  for (const auto& [first, second] : cases) {
    Converted run(CrLf({kHeaderLine, FfLine(kFields, {{0, first}, {3, "202405"}}), FfLine(kFields, {{0, second}})}));
    EXPECT_EQ(run.lines.size(), 2u) << "header and one row";
  }
  // Case mapping does not change the width of a character, so an ASCII 1 and a full-width １ remain
  // different numbers.
  for (const auto& [first, second] : {std::pair<std::string, std::string>{"1", Sjis(u"１")}, {"I", Sjis(u"ｉ")}}) {
    Converted run(CrLf({kHeaderLine, FfLine(kFields, {{0, first}, {3, "202405"}}), FfLine(kFields, {{0, second}})}));
    EXPECT_EQ(run.lines.size(), 3u) << "two patients";
  }
}

// A run that stops reports what it reported when it read the whole file before writing: a wrong
// number on any line before a refused year-month or an output that cannot be made, and the output's
// failure under its final name. It leaves no file, also when many rows were already converted.
TEST(CreateCarteCsv, AStopReportsTheFirstFailureOfTheWholeRunAndLeavesNoFile) {
  struct Case {
    const char* what;
    std::string firstMonth;  // field 3 of the first row
    std::string laterMonth;  // field 3 of the last row
    std::string lastUricAcid;
    bool outputIsAFolder;  // "202405_carte.csv" taken by a folder
    std::string message;
  };
  // The cases fix which failure wins. In the first, the refused month stands on the first data row
  // and abc on the last, yet abc is reported. The second does the same with a folder in the
  // output's place. The others have a valid number, so the failure of the name or of the file
  // comes through.
  const Case cases[] = {
      {"a wrong number after a refused year-month", "2024/05", "", "abc", false, "数値に変換できません：abc"},
      {"a wrong number when the output cannot be made", "202405", "", "abc", true, "数値に変換できません：abc"},
      {"a refused year-month", "2024/05", "", "5", false, "出力ファイル名に使えない文字があります：2024/05_carte.csv"},
      {"an output that cannot be made", "202405", "", "5", true, "ファイルを作成できません："},
      {"an output named by a later row that cannot be made", "", "202405", "5", true, "ファイルを作成できません："},
      {"a year-month of a later row refused", "", "2024:05", "5", false, "出力ファイル名に使えない文字があります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::vector<std::string> lines{kHeaderLine, FfLine(kFields, {{0, "1"}, {3, c.firstMonth}})};
    // With the first and last rows this makes 5000 data rows. The numbers differ, so none is
    // dropped as a duplicate, and the value of field 52 that may fail comes at the very end.
    for (int n = 2; n < 5000; ++n) lines.push_back(FfLine(kFields, {{0, std::to_string(n)}, {1, "name"}, {52, "5"}}));
    lines.push_back(FfLine(kFields, {{0, "last"}, {3, c.laterMonth}, {52, c.lastUricAcid}}));
    auto ff = dir.Write("ff.txt", CrLf(lines));
    // A folder under the output's final name keeps a file of that name from being made.
    if (c.outputIsAFolder) std::filesystem::create_directory(dir / "202405_carte.csv");
    try {
      CreateCarteCsv(Workspace::InFolder(dir.path()), FromPath(ff));
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // Only a part is compared, because the text for an output that cannot be made goes on with
      // its name.
      EXPECT_THAT(ToUtf8(e.text()), ::testing::HasSubstr(c.message));
      if (c.message.starts_with("ファイルを作成できません")) {
        EXPECT_THAT(ToUtf8(e.text()), ::testing::HasSubstr("202405_carte.csv")) << "the output's final name";
      }
    }
    // The folder made above counts as a second entry. Anything beyond that would be an output or
    // an interim file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), c.outputIsAFolder ? 2 : 1);
  }
}

TEST(ExportPlainCsv, WritesCommaTextFieldsOfLinesWithAFirstField) {
  TempDir dir;
  auto ws = Workspace::InFolder(dir.path());
  // The blank line and the one with an empty first field are dropped, and the 209901 on the latter
  // is not used. Commas, spaces and tabs all separate fields, but a quoted space does not: a b,"c
  // d",202405 gives four fields, the fourth being the month for the name.
  auto ff = dir.Write("ff.txt", CrLf({"h1,h2", "", ",skipped,x,209901", "a b,\"c d\",202405", "e,f\tg"}));
  const ToolRun run = ExportPlainCsv(ws, FromPath(ff));
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_carte.csv");
  EXPECT_TRUE(run.As<ToolRun::Quiet>());
  EXPECT_FALSE(run.Stopped());
  EXPECT_EQ(test::Lines(dir.Read("202405_carte.csv")), (std::vector<std::string>{"h1,h2", "a,b,c d,202405", "e,f,g"}));
  std::filesystem::remove(dir / "202405_carte.csv");
  // No line has a first field, so there is nothing to write: the run names no output and makes no
  // file.
  EXPECT_EQ(tolvik::test::Output1(ExportPlainCsv(ws, FromPath(dir.Write("blank.txt", "\r\n,x\r\n")))), u"");
  EXPECT_FALSE(std::filesystem::exists(dir / "_carte.csv"));
}

TEST(ExportPlainCsv, NamesItsOutputOnlyOnceItsYearMonthIsKnown) {
  struct Case {
    const char* what;
    std::string ff;
    std::u16string written;  // empty: an Error
    std::string bytes;
  };
  const Case cases[] = {
      {"only line 1 kept", "a,b,c,202405\r\n,x\r\n", u"_carte.csv", "a,b,c,202405\r\n"},
      {"line 1 waits for line 2", "h\r\nx,y,z,202405\r\n", u"202405_carte.csv", "h\r\nx,y,z,202405\r\n"},
      {"line 2 without a year-month", "h\r\nx,y\r\nu,v,w,202406\r\n", u"_carte.csv", "h\r\nx,y\r\nu,v,w,202406\r\n"},
      {"a refused year-month", "h\r\nx,y,z,2024/05\r\nu\r\n", u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto ws = Workspace::InFolder(dir.path());
    auto ff = dir.Write("ff.txt", c.ff);
    if (c.written.empty()) {
      EXPECT_THROW(ExportPlainCsv(ws, FromPath(ff)), Error);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "only the input";
      continue;
    }
    EXPECT_EQ(tolvik::test::Output1(ExportPlainCsv(ws, FromPath(ff))), c.written);
    // The expected text includes the CR LF at the end of each line.
    EXPECT_EQ(dir.Read(ToPath(c.written)), c.bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "the input and the CSV";
  }
}

// The account: the patients written and the lines after the header left out, by the rule that left
// each out.
TEST(CreateCarteCsv, TheAccountTellsThePatientsWrittenAndWhyLinesWereLeftOut) {
  namespace account = tolvik::test::account;
  // The fixture holds both the input files and the account expected from them, so the two must be
  // changed together. One of its inputs has to be named FF.txt, the file converted below.
  const account::Fixture fixture = account::Convert1();
  TempDir dir;
  account::WriteAll(dir, fixture.inputs);
  ToolRun run = CreateCarteCsv(Workspace::InFolder(dir.path()), FromPath(dir / "FF.txt"));
  EXPECT_EQ(tolvik::test::Output1(run), u"202405_carte.csv");
  EXPECT_EQ(account::SummaryLines(run.account), account::SummaryLines(fixture.account));
}

}  // namespace
}  // namespace tolvik::checkup
