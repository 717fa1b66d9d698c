/*
 * Rewrites a tab-separated FF file as CSV with its columns in the order the caller gives. That
 * order is first turned into a plan holding a source field and a check for each output column.
 * Each later line is then split, and every planned column keeps, empties or replaces its field's
 * bytes in a reused row buffer. Emptied values are tallied by output column and reported with the
 * line count once the output is committed.
 */
#include "checkup/old_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "checkup/field_checks.h"
#include "checkup/linkage_account.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/cp932.h"

namespace tolvik::checkup {

// The k-th name labels the k-th entry of the caller's column order, in the CSV and in the
// emptied-values fact alike, so the two must stay in step. A name must not contain a comma, as
// EmptiedValues::Fact splits there.
const char16_t kOldHeader[] =
    u"[0] カルテ番号,[1] 患者氏名,[2] 診療年月日,[3] 郵便番号,[4] 身長,[5] 体重,[6] 収縮期血圧,[7] 拡張期血圧,[8] "
    u"HbA1c,[9] "
    u"LDLコレステロール,[10] 尿酸,[11] 高齢者情報,[12] 要介護度,[13] 血圧分類,[14] 高血圧リスク層,[15] "
    u"脂質異常症リスク分類,[16] （空列）,[17] 喫煙歴,[18] 1日の喫煙本数,[19] 喫煙年数,[20] 終診情報,[21] "
    u"終診年月日,[22] "
    u"終診情報の傷病名,[23] 終診情報の傷病名コード,[24] 終診情報のICD10コード,[25] 終診情報の修飾語コード,[26] "
    u"糖尿病の有無,[27] 糖尿病の自院管理,[28] 糖尿病の診断年月,[29] 糖尿病の慢性合併症：網膜症,[30] "
    u"糖尿病の慢性合併症：腎症,[31] 糖尿病の慢性合併症：神経障害,[32] 高血圧症の有無,[33] 高血圧症の自院管理,[34] "
    u"高血圧症の診断年月,[35] 脂質異常症の有無,[36] 脂質異常症の自院管理,[37] 脂質異常症の診断年月,[38] "
    u"脳卒中の有無（既往含む）,[39] 脳卒中の初発の種類（既往含む）,[40] 脳卒中の初発の発症（診断）年月,[41] "
    u"急性冠症候群の有無（既往含む）,[42] 急性冠症候群の初発の種類（既往含む）,[43] "
    u"急性冠症候群の初発の発症（診断）年月,[44] 心不全の有無,[45] 心不全の診断年月,[46] "
    u"急性大動脈解離の有無（既往含む）,[47] 急性大動脈解離の初発の発症（診断）年月,[48] 慢性腎臓病の有無,[49] "
    u"慢性腎臓病の診断年月,[50] 高尿酸血症の有無,[51] 高尿酸血症の診断年月,[52] 在宅療養を始めた年月,[53] "
    u"療養を行っている場所,[54] 訪問診療開始前の往診または外来受診日,[55] 訪問の主傷病の自院診断の有無,[56] "
    u"訪問の主傷病の傷病名,[57] 訪問の主傷病の傷病名コード,[58] 訪問の主傷病のICD10コード,[59] "
    u"訪問の主傷病の修飾語コード,[60] 患者の状態,[61] バーセルインデックス,[62] 排泄の状況,[63] "
    u"ブリストルスケール,[64] "
    u"排尿の状況,[65] 褥瘡の状況,[66] 低栄養の有無,[67] 摂食・嚥下障害の有無,[68] 経管・経静脈栄養の状況,[69] "
    u"がんの自院診断の有無,[70] がんの傷病名,[71] がんの傷病名コード,[72] がんのICD10コード,[73] "
    u"がんの修飾語コード,[74] "
    u"がんのStaging分類,[75] UICC病気分類（T）,[76] UICC病気分類（N）,[77] UICC病気分類（M）,[78] "
    u"UICC病気分類（版）,[79] "
    u"がんのNRS,[80] リハビリの退院年月日,[81] ADL_バーセルインデックス,[82] ADL_FIM,[83] 訓練内容,[84] "
    u"入院の有無,[85] "
    u"入院の傷病名,[86] 入院の傷病名コード,[87] 入院のICD10コード,[88] 入院の修飾語コード";

RunAccount ConvertTSVtoCSV_Reorder(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                                   std::span<const int> columnOrder) {
  TextLineReader in(inputFile, TextEncoding::Cp932);  // opened first: a missing input creates no output
  Cp932LineWriter out(outputFile);
  std::string_view line;
  uint64_t written = 0;
  EmptiedValues emptied(columnOrder.size());
  if (in.NextBytes(line)) {  // the FF header line is replaced by ours
    out.Line(kOldHeader);
    // Where each column comes from and its field's check, worked out once.
    struct Column {
      size_t source;  // kNone: always empty
      FieldCheck check;
    };
    // The largest size_t is never below a field count, so the range test in the row loop catches
    // empty columns and short lines alike.
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<Column> plan;
    size_t fieldsRead = 0;  // fields beyond the last one a column reads are never split off
    for (int s : columnOrder) {
      if (s == kOldEmptyColumn || s < 0) {
        // An empty column still takes a place in the plan, otherwise later columns would slide
        // under the wrong header names.
        plan.push_back({kNone, FieldCheck::Old(-1)});
        continue;
      }
      // The check follows the source field, not the output position, so reordering columns leaves
      // each value under its own rule.
      plan.push_back({static_cast<size_t>(s), FieldCheck::Old(s)});
      // An order of 0, 5, 3 gives 6.
      fieldsRead = std::max(fieldsRead, static_cast<size_t>(s) + 1);
    }

    std::vector<std::string_view> fields;
    std::string row;
    std::string replaced;
    while (in.NextBytes(line)) {
      SplitTabs(line, fields, fieldsRead);
      row.clear();
      // A line that splits into no fields gives an empty row without commas, which is still
      // written and counted.
      for (size_t k = 0; !fields.empty() && k < plan.size(); ++k) {
        if (k > 0) row.push_back(',');
        const Column& c = plan[k];
        if (c.source >= fields.size()) continue;
        const std::string_view raw = fields[c.source];
        switch (c.check.Check(raw, replaced)) {
          case Verdict::Keep:
            if (raw.size() == 1)
              row.push_back(raw[0]);  // the common field: one digit
            else
              row.append(raw);
            break;
          case Verdict::Empty:
            // Only emptied values are tallied; a reformatted one does not appear in the account.
            emptied.Count(k);
            break;
          case Verdict::Replace:
            row.append(replaced);
            break;
        }
      }
      out.RawLine(row);
      ++written;
    }
  }
  // Also reached when the input had no first line; the output then has no header.
  out.Commit();
  return {CountFact(kLinesWrittenFact, written), emptied.Fact(kOldHeader)};
}

}  // namespace tolvik::checkup
