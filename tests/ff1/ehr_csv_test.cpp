/*
 * Feeds merged files, layouts, receipt lists and earlier linkage files to
 * BuildEHRCSV_FromFF1_andSpecCSV and compares the resulting CSV as bytes, then tests RowMap and
 * MakeCSVLine directly. Fixture holds the folder: Build writes the merged bytes and runs the
 * build, Output reads the result, and BuildError returns the error text instead. Expected files
 * are composed from HeaderLine, Row and Lines, so a test spells out just the cells that matter. A
 * receipt list takes part only when a test puts recelist.csv beside the merged file.
 */
#include "ff1/ehr_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "ff1/csv_line.h"
#include "ff1_fixture.h"

namespace tolvik::ff1 {
namespace {

using namespace test;

// A001 payloads 1 and 2 fill columns 10 and 11, B001 payload 1 fills column 11, C payload 9 fills
// column 0.
const std::string kSpec = Sjis(
    u"ヘッダー名称,コード,ペイロード番号\r\n"
    u"[0] ID,C,9\r\n"
    u"[2] 診療年月日\r\n"
    u"[10] 身長,A001,1\r\n"
    u"[11] 体重,A001,2\r\n"
    u"[11] 体重,B001,1\r\n");

// The header that kSpec leads to, in CP932 like the output. A column the layout does not name is
// titled with its index alone, such as [1].
std::string HeaderLine() {
  std::vector<std::string> cells;
  for (int i = 0; i < kColumnCount; ++i) cells.push_back("[" + std::to_string(i) + "]");
  cells[0] = "[0] ID";
  cells[2] = Sjis(u"[2] 診療年月日");
  cells[10] = Sjis(u"[10] 身長");
  cells[11] = Sjis(u"[11] 体重");
  return MakeCSVLine(cells);
}

// A generated row: the number in column 0, the date in column 2, the given columns.
std::string Row(const std::string& id, std::map<int, std::string> cols = {}, const std::string& date = "20240401") {
  // Starting from kColumnCount empty cells gives a row its full number of separators, whichever
  // columns are passed.
  std::vector<std::string> cells(kColumnCount);
  cells[0] = id;
  cells[2] = date;
  // Applied last, so an entry for column 0 or 2 would win over id and date.
  for (const auto& [c, v] : cols) cells[static_cast<size_t>(c)] = v;
  return MakeCSVLine(cells);
}

// dir has to stay the first member, because the initialisers after it build their paths from it
// and the one for spec already writes the default layout. The output folder is only named here, so
// the build has to create it.
struct Fixture {
  TempDir dir;
  std::filesystem::path merged = dir / "ff1" / "G_FF1_all.txt";
  std::filesystem::path spec = dir.Write("siyo4.csv", kSpec);
  std::filesystem::path out = dir / "Downloads";

  // Rewrites the merged file on each call but leaves the layout and any receipt list as they are,
  // so a test can replace those before calling.
  std::filesystem::path Build(const std::string& mergedBytes, std::u16string_view month = u"202404",
                              std::u16string_view append = u"") {
    tolvik::test::WriteBytes(merged, mergedBytes);
    // The function takes append before month, the reverse of Build. Both are string views here, so
    // swapping them would still compile.
    return BuildEHRCSV_FromFF1_andSpecCSV(merged, spec, out, append, month).file;
  }
  // The fallback text makes an unexpected success show up as a readable mismatch. An exception of
  // another type than Error passes through and fails the test.
  std::u16string BuildError(const std::string& mergedBytes, std::u16string_view month = u"202404",
                            std::u16string_view append = u"") {
    try {
      Build(mergedBytes, month, append);
    } catch (const Error& e) {
      return e.text();
    }
    return u"(no error)";
  }
  std::string Output(const std::string& name = "202404_ff1all.csv") {
    return dir.Read(std::filesystem::path("Downloads") / name);
  }
  // A failed build may leave the output folder absent or empty; both count as nothing written.
  bool NoOutput() { return !std::filesystem::exists(out) || std::filesystem::is_empty(out); }
};

TEST(BuildEHRCSV, OneRowPerNumberFilledByTheLayout) {
  Fixture f;
  // For number 123 the first line sets column 10 to 170.5 and column 11 to 60, then B001 turns
  // column 11 into 61. Its second payload has no column in kSpec and is dropped. The last three
  // lines make no row: their number is empty, their month is 0 or their code is blank.
  const std::string merged = Lines({
      Sjis(u"施設コード\tデータ識別番号"),
      Ff1Line("123", "202404", "A001", {"170.5", "60"}),
      Ff1Line("123", "202404", "B001", {"61", "unmapped"}),  // a later line overwrites column 11
      Ff1Line("123", "202404", "A001", {"", " "}),           // empty payloads never clear
      Ff1Line("9", "202403", " a001 ", {"x"}),               // codes compare with case
      Ff1Line("10", "202404", "A001", {"say \"hi\"", "a,b"}),
      Ff1Line("A1", "202404", "A001", {Sjis(u"한") + "?"}),
      Ff1Line("A1", "202404", "A001", {"\xED\x95\x9C"}),  // not CP932 text: kept as read
      "1\t77\t202404\tA001",                              // 4 fields
      "1\t77\t202404\tA001\t1",                           // 5 fields, no payloads: still a row
      Ff1Line("", "202404"),
      Ff1Line("78", "0"),
      Ff1Line("79", "202404", " "),
  });
  auto file = f.Build(merged);
  EXPECT_EQ(file, f.out / "202404_ff1all.csv");
  // Rows are in text order, so 10 and 123 come before 77 and 9. The date comes from the month
  // argument: number 9 has 202403 on its line and still gets 20240401. Quotes are dropped and the
  // comma in "a,b" stays unprotected.
  EXPECT_EQ(f.Output(), Lines({
                            HeaderLine(),
                            Row("10", {{10, "say hi"}, {11, "a,b"}}),
                            Row("123", {{10, "170.5"}, {11, "61"}}),
                            Row("77"),
                            Row("9"),
                            Row("A1", {{10, "\xED\x95\x9C"}}),
                        }));
}

TEST(BuildEHRCSV, SkipsTheFirstLineOnlyWhenItIsAHeader) {
  // Neither a blank line nor a header gives a row, and a merged file without data still produces
  // the header line.
  const std::pair<std::string, std::string> cases[] = {
      {Lines({"", Ff1Line("1", "202404", "A001", {"a"})}), Lines({HeaderLine(), Row("1", {{10, "a"}})})},
      {Lines({"ABC", Ff1Line("1", "202404", "A001", {"a"})}), Lines({HeaderLine(), Row("1", {{10, "a"}})})},
      {Lines({" \t", "HEADER", Ff1Line("1", "202404", "A001", {"a"})}), Lines({HeaderLine(), Row("1", {{10, "a"}})})},
      {Lines({"HEADER"}), Lines({HeaderLine()})},
      {"", Lines({HeaderLine()})},
  };
  // A new Fixture for each case keeps the output of one from satisfying the check of the next.
  for (const auto& [merged, expected] : cases) {
    Fixture f;
    f.Build(merged);
    EXPECT_EQ(f.Output(), expected) << merged;
  }
}

TEST(BuildEHRCSV, ReadsAMergedFileWithAByteOrderMarkAsUtf8) {
  Fixture f;
  f.Build("\xEF\xBB\xBF" +
          Lines({ToUtf8(u"施設コード"), Ff1Line("1", "202404", "A001", {ToUtf8(u"身長〜"), ToUtf8(u"한")})}));
  // The text is converted from UTF-8 to CP932 on the way out: the wave dash is expected as 81 60,
  // and the Hangul character, which CP932 lacks, as "?".
  EXPECT_EQ(f.Output(), Lines({HeaderLine(), Row("1", {{10, Sjis(u"身長") + "\x81\x60"}, {11, "?"}})}));
}

TEST(BuildEHRCSV, Utf8MergedFileMatchesCp932CodesAndReceiptNumbersByText) {
  Fixture f;
  // The layout and the receipt list are CP932 while the merged file is UTF-8, so code and number
  // match only when compared as text, not as bytes.
  tolvik::test::WriteBytes(f.spec, Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[10] 身長,身長コード,1\r\n"));
  tolvik::test::WriteBytes(f.dir / "ff1" / "recelist.csv", Sjis(u"患者Ｘ,a,b,c,識別１\r\n"));
  f.Build("\xEF\xBB\xBF" +
          Lines({ToUtf8(u"施設コード"), Ff1Line(ToUtf8(u"識別１"), "202404", ToUtf8(u"身長コード"), {"170"})}));
  // HeaderLine does not fit, since this layout names column 10 alone. Columns 0 and 2 are still
  // filled in the row, though their titles are bare indexes.
  std::vector<std::string> header;
  for (int i = 0; i < kColumnCount; ++i) header.push_back("[" + std::to_string(i) + "]");
  header[10] = Sjis(u"[10] 身長");
  EXPECT_EQ(f.Output(), Lines({MakeCSVLine(header), Row(Sjis(u"患者Ｘ"), {{10, "170"}})}));
}

TEST(BuildEHRCSV, MonthTextIsTrimmedAndNamesTheFile) {
  // At this level the month is any text that can be part of a file name. The date column is that
  // text, trimmed, with "01" added, so "2024-4" gives "2024-401".
  const std::tuple<std::u16string, std::u16string, std::string> cases[] = {
      {u" 202404 ", u"202404_ff1all.csv", "20240401"},
      {u"2024-4", u"2024-4_ff1all.csv", "2024-401"},
      {u"令和6年4月", u"令和6年4月_ff1all.csv", Sjis(u"令和6年4月01")},
  };
  for (const auto& [month, name, date] : cases) {
    Fixture f;
    EXPECT_EQ(f.Build(Lines({Ff1Line("1", "202404")}), month), f.out / ToPath(name));
    EXPECT_EQ(tolvik::test::ReadBytes(f.out / ToPath(name)), Lines({HeaderLine(), Row("1", {}, date)}));
  }
}

TEST(BuildEHRCSV, FailsBeforeWritingAnything) {
  Fixture f;
  const std::string merged = Lines({Ff1Line("1", "202404")});
  EXPECT_EQ(f.BuildError(merged, u"2024/04"), u"出力ファイル名に使えない文字があります：2024/04_ff1all.csv");
  tolvik::test::WriteBytes(f.spec, Sjis(u"ヘッダー名称,コード\r\n"));
  EXPECT_EQ(f.BuildError(merged), u"仕様CSVの1行目に「ヘッダー名/コード/ペイロード番号」が見つかりません。");
  tolvik::test::WriteBytes(f.spec, kSpec);
  std::filesystem::remove(f.merged);
  // Called directly because Build would write the merged file again.
  EXPECT_THROW(BuildEHRCSV_FromFF1_andSpecCSV(f.merged, f.spec, f.out, u"", u"202404"), Error);
  EXPECT_TRUE(f.NoOutput());
}

TEST(BuildEHRCSV, AppendsAnEarlierLinkageFileOfTheSameDate) {
  const std::string header = Sjis(u"ヘッダー,x,診療年月日");
  const std::string rows = Lines({Ff1Line("1", "202404", "A001", {"a"})});
  struct Case {
    const char* name;
    std::string merged;
    std::string append;
    std::string expected;  // empty: the date message
  };
  // The first line of the earlier file is dropped as its header, so a date there is not compared.
  // After that the first line with a third field decides: in the first case P1 matches 20240401,
  // and P2 goes through with 20240301. Blank lines are left out. In the last case "x" has no date,
  // so " 20240301 " is trimmed, compared and refused.
  const Case cases[] = {
      {"same date, lines as read", rows,
       Lines({header, "short", "", "P1,\"q\",20240401, " + Sjis(u"\x87\x40"), "  ", "P2,,20240301"}),
       Lines(
           {HeaderLine(), Row("1", {{10, "a"}}), "short", "P1,\"q\",20240401, " + Sjis(u"\x87\x40"), "P2,,20240301"})},
      {"header only: no check", rows, Lines({"A,B,20240301"}), Lines({HeaderLine(), Row("1", {{10, "a"}})})},
      {"no rows: no check", "", Lines({header, "P1,x,20240301"}), Lines({HeaderLine(), "P1,x,20240301"})},
      {"no dated line", rows, Lines({header, "P1,x"}), Lines({HeaderLine(), Row("1", {{10, "a"}}), "P1,x"})},
      {"another date", rows, Lines({header, "x", "P1,x, 20240301 "}), ""},
  };
  for (const auto& c : cases) {
    Fixture f;
    auto append = f.dir.Write("earlier.csv", c.append);
    if (c.expected.empty()) {
      EXPECT_EQ(f.BuildError(c.merged, u"202404", FromPath(append)),
                u"追記ファイルの診療年月日が異なります。元ファイル=20240401, 追記ファイル=20240301")
          << c.name;
      EXPECT_TRUE(f.NoOutput()) << c.name;
    } else {
      f.Build(c.merged, u"202404", FromPath(append));
      EXPECT_EQ(f.Output(), c.expected) << c.name;
    }
  }
  // A blank path appends nothing; one that names no file (or a folder) fails before anything is written.
  Fixture blank;
  blank.Build(rows, u"202404", u" \t ");
  EXPECT_EQ(blank.Output(), Lines({HeaderLine(), Row("1", {{10, "a"}})}));
  for (const char* missing : {"none.csv", "folder"}) {
    Fixture f;
    std::filesystem::create_directories(f.dir / "folder");
    const std::u16string path = FromPath(f.dir / missing);
    EXPECT_EQ(f.BuildError(rows, u"202404", path), u"追記ファイルがありません：" + path) << missing;
    EXPECT_TRUE(f.NoOutput()) << missing;
  }
}

TEST(BuildEHRCSV, ReplacesNumbersByTheReceiptListBesideTheMergedFile) {
  Fixture f;
  // The fifth field is the number to look for and the first is its replacement, both trimmed. The
  // line for T has only four fields and therefore maps nothing.
  tolvik::test::WriteBytes(f.dir / "ff1" / "recelist.csv", Lines({
                                                               "X9,a,b,c,123",
                                                               "Q,a,b,c,\"456\"",  // quotes are part of the key
                                                               " R1 ,a,b,c, 789 ", "old,a,b,c,789x",
                                                               "S2,a,b,c,789x",  // the last line wins
                                                               "T,a,b,c", "P9,a,b,c,P1",
                                                               "E,a,b,c,",  // maps the empty number
                                                           }));
  auto append = f.dir.Write("earlier.csv", Lines({"h", "P1,x,20240401", "Z,x,20240401", ",y,20240401"}));
  f.Build(Lines({Ff1Line("123", "202404"), Ff1Line("456", "202404"), Ff1Line("789", "202404"),
                 Ff1Line("789x", "202404"), Ff1Line("T", "202404")}),
          u"202404", FromPath(append));
  // Rows are sorted by their original numbers and exchanged afterwards: 123, 456, 789, 789x, T
  // become X9, 456, R1, S2, T. Sorting after the exchange would put X9 last. Appended lines are
  // exchanged too, so P1 becomes P9, while Z has no entry and stays.
  EXPECT_EQ(f.Output(), Lines({HeaderLine(), Row("X9"), Row("456"), Row("R1"), Row("S2"), Row("T"), "P9,x,20240401",
                               "Z,x,20240401", "E,y,20240401"}));
}

TEST(BuildEHRCSV, ReplacesTheWholeFirstFieldEvenWhenAValueHoldsACommaOrFillsColumnZero) {
  Fixture f;
  tolvik::test::WriteBytes(f.dir / "ff1" / "recelist.csv", "N,a,b,c,5\r\n");
  // Column 0 filled with "5,6" by code C: the first field of the line is then "5".
  f.Build(Lines({Ff1Line("1", "202404", "C", {"", "", "", "", "", "", "", "", "5,6"})}));
  // The line starts "5,6,,20240401". Only the text before the first comma is looked up and
  // replaced, so 5 becomes N and 6 moves on as a field of its own.
  EXPECT_EQ(f.Output(), Lines({HeaderLine(), "N," + Row("6")}));
}

TEST(RowMap, MakesRowsOnceAndSortsByCodeUnits) {
  // "D" is the date text, which comes back as column 2 of a row below.
  RowMap rows(TextEncoding::Utf8, "D");
  rows.EnsureRow("b", 202404).Set(5, "x");
  EXPECT_EQ(rows.EnsureRow("b", 202401).yearMonth, 202404);  // the first month seen stays
  // The rows keep views of the numbers, as of the merged file's bytes.
  const std::vector<std::string> ids = {"a", "A", "10", "9", ToUtf8(u"\uFF21"), ToUtf8(u"\U00010000")};
  for (const std::string& id : ids) rows.EnsureRow(id, 1);
  std::vector<std::string> order;
  for (const TOutputRow* row : rows.Sorted()) order.emplace_back(row->dataId);
  // U+10000 is D800 DC00 in UTF-16, before U+FF21.
  EXPECT_THAT(order, ::testing::ElementsAre("10", "9", "A", "a", "b", ToUtf8(u"\U00010000"), ToUtf8(u"\uFF21")));
  // Asking for a known number returns the existing row, so the value set in column 5 is still
  // there and the month 0 passed here changes nothing.
  const TOutputRow& b = rows.EnsureRow("b", 0);
  EXPECT_EQ(b.Col(0), "b");
  EXPECT_EQ(b.Col(2), "D");
  EXPECT_EQ(b.Col(5), "x");
  EXPECT_EQ(b.Col(1), "");
}

TEST(MakeCSVLine, JoinsWithoutQuotesOrQuoting) {
  EXPECT_EQ(MakeCSVLine(std::vector<std::u16string>{}), u"");
  EXPECT_EQ(MakeCSVLine(std::vector<std::u16string>{u""}), u"");
  // Quotes are removed and the comma is not protected, so these four cells read back as five
  // fields.
  EXPECT_EQ(MakeCSVLine(std::vector<std::u16string>{u"a\"b\"", u"", u"c,d", u" e "}), u"ab,,c,d, e ");
}

}  // namespace
}  // namespace tolvik::ff1
