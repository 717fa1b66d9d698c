/*
 * Checks the reordering of old-layout FF files into an 89-column CSV, and the TAB splitter on its
 * own. Convert runs ConvertTSVtoCSV_Reorder with OLD_COLUMN_ORDER on a temporary file and returns
 * the lines written. One test sends a value through one source field at a time to prove the column
 * order; another mixes line endings, short lines and odd values. The splitter is compared with the
 * plain test::Split on generated lines.
 */
#include "checkup/old_layout.h"

#include <gtest/gtest.h>

#include "checkup/field_checks.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/utf.h"
#include "ff_fixture.h"

namespace tolvik::checkup {
namespace {

using namespace test;

// One more than the highest source field in the column table, 140, so that a full line reaches
// that field.
constexpr size_t kFullWidth = 141;

std::vector<std::string> Convert(const TempDir& dir, const std::string& ffBytes) {
  auto in = dir.Write("ff.txt", ffBytes);
  ConvertTSVtoCSV_Reorder(in, dir / "out.csv", OLD_COLUMN_ORDER);
  return test::Lines(dir.Read("out.csv"));
}

// A value that passes the check of source field `s`, so that it shows where the field lands.
std::string Marker(int s) {
  // The first candidate that ChkStd accepts is returned as typed. The check may still rewrite it,
  // as 202405 becomes 20240501, which does no harm because the column test asks only whether a
  // cell is empty. The kanji is the fallback when no candidate passes.
  for (const char* c : {"1", "202405", "1234567", "12345678", "165", "1234", "0101010101010", "0123901239", "01010",
                        "01010101010101", "60"})
    if (!ChkStd(FromUtf8(c), s).empty()) return c;
  return Sjis(u"名");
}

TEST(OldLayout, HeaderNamesAndSourceFieldOfEveryColumn) {
  // The index in this array is the output column and the number is the source field. The -1 of
  // column 16 equals no field index, so that column has to be empty in every row. Fields absent
  // from the table, such as 2, 4 and 139, must leave their whole row empty.
  const std::pair<std::u16string_view, int> columns[] = {
      {u"カルテ番号", 0},
      {u"患者氏名", 1},
      {u"診療年月日", 3},
      {u"郵便番号", 5},
      {u"身長", 6},
      {u"体重", 7},
      {u"収縮期血圧", 31},
      {u"拡張期血圧", 32},
      {u"HbA1c", 22},
      {u"LDLコレステロール", 37},
      {u"尿酸", 52},
      {u"高齢者情報", 11},
      {u"要介護度", 12},
      {u"血圧分類", 29},
      {u"高血圧リスク層", 30},
      {u"脂質異常症リスク分類", 36},
      {u"（空列）", -1},
      {u"喫煙歴", 8},
      {u"1日の喫煙本数", 9},
      {u"喫煙年数", 10},
      {u"終診情報", 13},
      {u"終診年月日", 14},
      {u"終診情報の傷病名", 18},
      {u"終診情報の傷病名コード", 16},
      {u"終診情報のICD10コード", 15},
      {u"終診情報の修飾語コード", 17},
      {u"糖尿病の有無", 19},
      {u"糖尿病の自院管理", 20},
      {u"糖尿病の診断年月", 21},
      {u"糖尿病の慢性合併症：網膜症", 23},
      {u"糖尿病の慢性合併症：腎症", 24},
      {u"糖尿病の慢性合併症：神経障害", 25},
      {u"高血圧症の有無", 26},
      {u"高血圧症の自院管理", 27},
      {u"高血圧症の診断年月", 28},
      {u"脂質異常症の有無", 33},
      {u"脂質異常症の自院管理", 34},
      {u"脂質異常症の診断年月", 35},
      {u"脳卒中の有無（既往含む）", 38},
      {u"脳卒中の初発の種類（既往含む）", 39},
      {u"脳卒中の初発の発症（診断）年月", 40},
      {u"急性冠症候群の有無（既往含む）", 41},
      {u"急性冠症候群の初発の種類（既往含む）", 42},
      {u"急性冠症候群の初発の発症（診断）年月", 43},
      {u"心不全の有無", 44},
      {u"心不全の診断年月", 45},
      {u"急性大動脈解離の有無（既往含む）", 46},
      {u"急性大動脈解離の初発の発症（診断）年月", 47},
      {u"慢性腎臓病の有無", 48},
      {u"慢性腎臓病の診断年月", 49},
      {u"高尿酸血症の有無", 50},
      {u"高尿酸血症の診断年月", 51},
      {u"在宅療養を始めた年月", 53},
      {u"療養を行っている場所", 54},
      {u"訪問診療開始前の往診または外来受診日", 138},
      {u"訪問の主傷病の自院診断の有無", 55},
      {u"訪問の主傷病の傷病名", 59},
      {u"訪問の主傷病の傷病名コード", 57},
      {u"訪問の主傷病のICD10コード", 56},
      {u"訪問の主傷病の修飾語コード", 58},
      {u"患者の状態", 60},
      {u"バーセルインデックス", 61},
      {u"排泄の状況", 62},
      {u"ブリストルスケール", 63},
      {u"排尿の状況", 64},
      {u"褥瘡の状況", 65},
      {u"低栄養の有無", 66},
      {u"摂食・嚥下障害の有無", 67},
      {u"経管・経静脈栄養の状況", 68},
      {u"がんの自院診断の有無", 69},
      {u"がんの傷病名", 73},
      {u"がんの傷病名コード", 71},
      {u"がんのICD10コード", 70},
      {u"がんの修飾語コード", 72},
      {u"がんのStaging分類", 74},
      {u"UICC病気分類（T）", 75},
      {u"UICC病気分類（N）", 76},
      {u"UICC病気分類（M）", 77},
      {u"UICC病気分類（版）", 78},
      {u"がんのNRS", 79},
      {u"リハビリの退院年月日", 80},
      {u"ADL_バーセルインデックス", 81},
      {u"ADL_FIM", 82},
      {u"訓練内容", 140},
      {u"入院の有無", 83},
      {u"入院の傷病名", 87},
      {u"入院の傷病名コード", 85},
      {u"入院のICD10コード", 84},
      {u"入院の修飾語コード", 86},
  };
  ASSERT_EQ(std::size(columns), 89u);
  // One data line per source field, holding only that field: it must appear in its columns only.
  std::vector<std::string> ff{"FF header"};
  for (size_t s = 0; s < kFullWidth; ++s) ff.push_back(FfLine(kFullWidth, {{s, Marker(static_cast<int>(s))}}));
  TempDir dir;
  auto out = Convert(dir, CrLf(ff));
  // A source field that feeds no column still gives a line of 89 empty cells, so the line count
  // does not depend on the mapping.
  ASSERT_EQ(out.size(), kFullWidth + 1);
  auto header = test::Split(out[0], ',');
  ASSERT_EQ(header.size(), 89u);
  // The header cell carries its own column number, so column 0 reads "[0] カルテ番号".
  for (size_t k = 0; k < 89; ++k)
    EXPECT_EQ(header[k], Sjis(u"[" + FromUtf8(std::to_string(k)) + u"] " + std::u16string(columns[k].first))) << k;
  for (size_t s = 0; s < kFullWidth; ++s) {
    auto row = test::Split(out[s + 1], ',');
    ASSERT_EQ(row.size(), 89u) << s;
    for (size_t k = 0; k < 89; ++k)
      EXPECT_EQ(!row[k].empty(), columns[k].second == static_cast<int>(s)) << "field " << s << " column " << k;
  }
}

// The input mixes CRLF, a bare LF, a bare CR and a last line with no ending, and each must end a
// line. Unlike the new layout, a blank line is kept as a blank line, so four input lines after the
// header give five output lines in all.
TEST(OldLayout, ChecksEveryValueAndKeepsLinesAndBytes) {
  const std::string odd = Sjis(u"山") + "\x85\x40";  // an unassigned double-byte code after a kanji
  TempDir dir;
  auto out = Convert(dir, "any\theader\r\n" +
                              FfLine(kFullWidth, {{0, "12345678901"}, {1, odd}, {3, "202405"}, {7, "60"}, {9, "a,b"}}) +
                              "\r\n\n" + FfLine(100, {{0, "7"}, {138 - 40, "x"}}) + "\r" +
                              FfLine(kFullWidth, {{0, "8"}, {138, "20240501"}, {140, "01010101010101"}}));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].substr(0, 10), "[0] " + Sjis(u"カルテ"));
  auto row = test::Split(out[1], ',');
  ASSERT_EQ(row.size(), 90u);  // the comma of field 9 is written as it stands
  // Eleven digits do not pass the check of the carte number, so the cell is emptied while the rest
  // of the row is kept.
  EXPECT_EQ(row[0], "");
  EXPECT_EQ(row[1], odd);
  // A month is completed to its first day, and the weight 60 is written with one decimal.
  EXPECT_EQ(row[2], "20240501");
  EXPECT_EQ(row[5], "60.0");
  // Field 9 goes to column 18. Its comma is not quoted, so "a,b" splits into cells 18 and 19 and
  // pushes the later columns one to the right, giving 90 cells instead of 89.
  EXPECT_EQ(row[18] + "," + row[19], "a,b");
  EXPECT_EQ(out[2], "");
  auto shortRow = test::Split(out[3], ',');
  ASSERT_EQ(shortRow.size(), 89u);
  EXPECT_EQ(shortRow[0], "7");
  // This line has 100 fields, so fields 138 and 140, the sources of columns 54 and 83, do not
  // exist. They must read as empty, and the row still has its 89 cells.
  EXPECT_EQ(shortRow[54] + shortRow[83] + shortRow[16], "");
  auto longRow = test::Split(out[4], ',');
  EXPECT_EQ(longRow[54], "20240501");
  EXPECT_EQ(longRow[83], "01010101010101");
}

// An empty input is no error but yields no header line. A missing input throws, and must do so
// before the output file is created.
TEST(OldLayout, EmptyInputGivesAnEmptyFileAndAMissingInputNoFile) {
  TempDir dir;
  EXPECT_EQ(Convert(dir, ""), std::vector<std::string>{});
  EXPECT_EQ(dir.Read("out.csv"), "");
  EXPECT_THROW(ConvertTSVtoCSV_Reorder(dir / "none.txt", dir / "none.csv", OLD_COLUMN_ORDER), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.csv"));
}

TEST(SplitTabs, FindsEveryTabWhereverItFallsInAWord) {
  // Lines of every length up to 40 with TABs at every pattern of positions a word scan meets.
  for (unsigned seed = 0; seed < 2000; ++seed) {
    std::string line;
    // The seed fixes both the length (seed % 41, so 0 to 40) and the start of the number sequence.
    // Unsigned arithmetic wraps, so the sequence is defined and the same lines come back on every
    // run. About one character in three is a TAB, which brings runs of TABs and TABs at either
    // end.
    for (unsigned i = 0, x = seed * 2654435761u; i < seed % 41; ++i, x = x * 1103515245u + 12345u)
      line += (x >> 16) % 3 == 0 ? '\t' : static_cast<char>('a' + (x >> 20) % 26);
    std::vector<std::string_view> fields;
    SplitTabs(line, fields);
    // The views own no text, so they are copied into strings to compare with the result of
    // test::Split.
    std::vector<std::string> got(fields.begin(), fields.end());
    // An empty line must give no fields at all. Seed 0 is the first such case, with length 0.
    EXPECT_EQ(got, line.empty() ? std::vector<std::string>{} : test::Split(line, '\t')) << line;
  }
}

}  // namespace
}  // namespace tolvik::checkup
