/*
 * Runs ConvertNewFmt on small FF files in a temporary folder and compares the CSV it writes with
 * the expected cells. Convert stores the input and, when given one, the receipt list, then hands
 * back the output lines. The header line decides which field feeds which column, so the tests
 * shuffle the item codes, leave them out or repeat one. NEW_CODE supplies the positions used when
 * the header has no codes, which is why its order is pinned here too.
 */
#include "checkup/new_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "checkup/field_checks.h"
#include "core/files/error.h"
#include "core/records/comma.h"
#include "core/text/utf.h"
#include "ff_fixture.h"

namespace tolvik::checkup {
namespace {

using namespace test;

constexpr size_t kCodes = 95;

// Joins the codes with TABs in table order, so field i of a data line belongs to NEW_CODE[i]. The
// lower-case form shows that header names match without regard to case.
std::string CodeHeader(bool lowerCase = false) {
  std::string header;
  for (size_t i = 0; i < NEW_CODE.size(); ++i) {
    std::string code = ToUtf8(NEW_CODE[i]);
    if (lowerCase) std::transform(code.begin(), code.end(), code.begin(), [](char c) { return std::tolower(c); });
    header += (i ? "\t" : "") + code;
  }
  return header;
}

// An empty recelist means no list at all: the path passed on names a file that these tests do not
// create, and the conversion must still succeed.
std::vector<std::string> Convert(const TempDir& dir, const std::string& ffBytes, const std::string& recelist = "") {
  auto in = dir.Write("ff.txt", ffBytes);
  auto list = recelist.empty() ? dir / "no-recelist.csv" : dir.Write("recelist.csv", recelist);
  ConvertNewFmt(in, dir / "out.csv", list);
  return test::Lines(dir.Read("out.csv"));
}

// Returns the first candidate that ChkStdNew accepts for the column, as typed and not in its
// checked form. The column test compares it with the output cell, so the candidate must also pass
// through unchanged. That makes the order matter: eight digits are tried before 202607, which a
// date column would expand to 20260701.
std::string Marker(int column) {
  for (const char* c : {"1", "0", "1234567", "12345678", "202607", "1234", "0101010101010", "0123901239", "01010",
                        "123456791234567912", "01010101010101", "0101010"})
    if (!ChkStdNew(FromUtf8(c), column).empty()) return c;
  return "?";
}

TEST(NewLayout, CodeTableAndItsDefaultPositions) {
  ASSERT_EQ(NEW_CODE.size(), kCodes);
  // Spot checks around the places where the numbering jumps or turns back, such as IO_0010 at 86
  // before IO_0009 at 87. A code inserted or dropped in the table shifts the later entries and
  // shows up here.
  const std::pair<size_t, std::u16string_view> spots[] = {
      {0, u"PT_0001"},  {2, u"PT_0003"},  {3, u"IO_0001"},  {6, u"IO_0011"},  {13, u"IO_0018"}, {14, u"IO_0024"},
      {16, u"IO_0031"}, {18, u"IO_0042"}, {19, u"IO_0046"}, {20, u"IO_0051"}, {29, u"IO_0060"}, {30, u"IO_0062"},
      {31, u"IO_0064"}, {34, u"IO_0078"}, {36, u"IO_0080"}, {37, u"EX_0001"}, {46, u"EX_0010"}, {47, u"EX_0016"},
      {81, u"EX_0050"}, {82, u"IO_0092"}, {83, u"EX_0051"}, {84, u"IO_0093"}, {85, u"IO_0097"}, {86, u"IO_0010"},
      {87, u"IO_0009"}, {88, u"IO_0098"}, {94, u"IO_0104"},
  };
  for (const auto& [pos, code] : spots) EXPECT_EQ(NEW_CODE[pos], code) << pos;
  for (size_t i = 1; i < kCodes; ++i) EXPECT_NE(NEW_CODE[i - 1], NEW_CODE[i]);
}

// Every output column and the item code it reads; the rest stay empty whatever the line holds.
TEST(NewLayout, EveryColumnReadsItsItemWhereverTheHeaderPutsIt) {
  // Four codes feed two columns each: IO_0009 (11 and 91), IO_0010 (12 and 90), IO_0099 (39 and
  // 93) and IO_0100 (42 and 94). A column missing from this map must come out empty.
  const std::map<int, std::u16string_view> source = {
      {0, u"PT_0001"},  {1, u"PT_0002"},  {2, u"IO_0001"},  {3, u"IO_0003"},  {11, u"IO_0009"}, {12, u"IO_0010"},
      {20, u"IO_0011"}, {21, u"IO_0012"}, {22, u"IO_0016"}, {23, u"IO_0014"}, {24, u"IO_0013"}, {25, u"IO_0015"},
      {26, u"IO_0017"}, {27, u"IO_0018"}, {32, u"IO_0024"}, {33, u"IO_0025"}, {35, u"IO_0031"}, {36, u"IO_0032"},
      {39, u"IO_0099"}, {42, u"IO_0100"}, {44, u"IO_0042"}, {48, u"IO_0046"}, {52, u"IO_0051"}, {53, u"IO_0052"},
      {55, u"IO_0053"}, {56, u"IO_0057"}, {57, u"IO_0055"}, {58, u"IO_0054"}, {59, u"IO_0056"}, {60, u"IO_0058"},
      {61, u"IO_0059"}, {62, u"IO_0060"}, {64, u"IO_0062"}, {66, u"IO_0064"}, {67, u"IO_0065"}, {68, u"IO_0066"},
      {80, u"IO_0078"}, {81, u"IO_0079"}, {82, u"IO_0080"}, {83, u"IO_0093"}, {89, u"IO_0097"}, {90, u"IO_0010"},
      {91, u"IO_0009"}, {92, u"IO_0098"}, {93, u"IO_0099"}, {94, u"IO_0100"}, {95, u"IO_0101"}, {97, u"IO_0102"},
      {98, u"IO_0103"}, {99, u"IO_0104"},
  };
  // The file lists the codes in reverse order, in lower case, after three unknown columns.
  std::vector<std::u16string> codes(NEW_CODE.rbegin(), NEW_CODE.rend());
  std::string header = "x\ty\tz";
  for (const auto& c : codes) {
    std::string code = ToUtf8(c);
    std::transform(code.begin(), code.end(), code.begin(), [](char ch) { return std::tolower(ch); });
    header += "\t " + code + " ";
  }
  const size_t width = 3 + kCodes;
  // Gives the field index of a code in the shuffled header. PT_0001 is first in the table, hence
  // last of the 95 reversed codes, and sits in field 3 + 94 = 97.
  auto fieldOf = [&](std::u16string_view code) {
    return 3 + static_cast<size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
  };
  std::vector<std::string> ff{header};
  // Line k tests column k alone: its source field holds the marker and the other fields hold 8.
  // For a column without a source the whole line is 8s, so a stray read cannot pass as empty.
  for (int k = 0; k < kNewLayoutColumns; ++k) {
    auto hit = source.find(k);
    std::map<size_t, std::string> values;
    for (size_t f = 0; f < width; ++f) values[f] = "8";  // what a wrong field would show
    if (hit != source.end()) values[fieldOf(hit->second)] = Marker(k);
    ff.push_back(FfLine(width, values));
  }
  TempDir dir;
  auto out = Convert(dir, CrLf(ff));
  ASSERT_EQ(out.size(), 1u + kNewLayoutColumns);
  EXPECT_EQ(out[0], Sjis(NEW_HEADER));
  for (int k = 0; k < kNewLayoutColumns; ++k) {
    auto row = test::Split(out[static_cast<size_t>(k) + 1], ',');
    ASSERT_EQ(row.size(), 100u);
    auto hit = source.find(k);
    std::string expected = hit == source.end() ? "" : Marker(k);
    EXPECT_EQ(row[static_cast<size_t>(k)], expected) << "column " << k;
  }
}

// With no known code in the header, field i is read as NEW_CODE[i]: field 8 is IO_0013 and lands
// in column 24, and 75 commas complete the 100 cells. The short second line lacks most fields, and
// its month 2026-07 is refused, which leaves only the number. Empty input gives no header line
// either.
TEST(NewLayout, FallsBackToDefaultPositionsAndSkipsBlankLines) {
  std::map<size_t, std::string> values{
      {0, "00123"}, {1, Sjis(u"山田")}, {3, "202607"}, {5, "1234567"}, {8, "\x85\x40"}};
  TempDir dir;
  auto out =
      Convert(dir, CrLf({"no codes here", FfLine(kCodes, values), " \t ", "", FfLine(4, {{0, "9"}, {3, "2026-07"}})}));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1], "123," + Sjis(u"山田") + ",20260701,1234567,,,,,,,,,,,,,,,,,,,,,\x85\x40" + std::string(75, ','));
  EXPECT_EQ(out[2], "9" + std::string(99, ','));
  EXPECT_EQ(Convert(dir, ""), std::vector<std::string>{});
  EXPECT_THROW(ConvertNewFmt(dir / "none.txt", dir / "none.csv", dir / "none"), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.csv"));
}

TEST(NewLayout, CarteNumbersComeFromTheReceiptList) {
  // The fifth field is the key and the first the replacement, both without leading zeros. Too
  // short a line and a blank key are passed over, quotes stay part of the value, and of the two
  // lines for 321 the later wins. That leaves three keys: 123, 42 and 321.
  const std::string recelist = CrLf({"000456,a,b,c, 123 ", "1,2,3", "777,a,b,c,  ", "\"9\",a,b,c,0042,e", "",
                                     "000999,x,x,x,00321", "000888,x,x,x,321"});
  TempDir dir;
  auto out = Convert(dir, CrLf({CodeHeader(true), "00123", " 0042 ", "00321", "00077", "0000", "A12", " A\xED\x40 "}),
                     recelist);
  std::vector<std::string> cartes;
  for (size_t i = 1; i < out.size(); ++i) cartes.push_back(test::Split(out[i], ',')[0]);
  // Numbers found in the list are replaced; 00077 is not in it and only loses its zeros. 0000
  // keeps its zeros, and values that are not numeric are just trimmed.
  EXPECT_EQ(cartes, (std::vector<std::string>{"456", "\"9\"", "888", "77", "0000", "A12", "A\xED\x40"}));

  RecMap map = LoadRecMap(dir / "recelist.csv");
  EXPECT_EQ(map.size(), 3u);
  // A null map means no list, and the number is returned without a lookup.
  EXPECT_EQ(ConvCarte(u"123", nullptr), u"123");
  EXPECT_EQ(ConvCarte(u" 00123 ", &map), u"456");
  EXPECT_TRUE(LoadRecMap(dir / "missing.csv").empty());
}

// Names are trimmed and upper-cased before they become keys, so fields 0 and 2 collide on IO_0001
// and index 2 replaces 0.
TEST(NewLayout, HeaderIndexKeepsTheLaterOfTwoNames) {
  auto index = ColOf(u" io_0001\tPT_0001\tIO_0001 \tａ");
  EXPECT_EQ(index.at(u"IO_0001"), 2);
  EXPECT_EQ(index.at(u"PT_0001"), 1);
  EXPECT_EQ(index.at(u"ａ"), 3);  // only ASCII letters change case
}

}  // namespace
}  // namespace tolvik::checkup
