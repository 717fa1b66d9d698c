/*
 * Converts tab-separated lines to comma-separated ones, choosing source fields by item code. The
 * first line settles once which field feeds each output column: ColOf indexes its names, and
 * NEW_MAP with NEW_CODE gives the position for a code it lacks. Later lines are built column by
 * column in one reused row buffer, through AppendCarte for the carte number, AppendDate for the
 * date and a FieldCheck for the rest. Values stay CP932 bytes where possible and are decoded only
 * when they are not ASCII. Counts gathered on the way become the account once the output is
 * committed.
 */
#include "checkup/new_layout.h"

#include <algorithm>
#include <vector>

#include "checkup/field_checks.h"
#include "checkup/linkage_account.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/input_path.h"
#include "core/files/text_file.h"
#include "core/records/carte.h"
#include "core/records/receipt_list.h"
#include "core/records/split.h"
#include "core/text/cp932.h"
#include "core/text/encoding.h"
#include "core/text/text.h"

namespace tolvik::checkup {

// Codes must be upper case, since ColOf upper-cases the header's names before they are matched.
// Inserting or moving an entry shifts both the indices held in NEW_MAP and the fallback field
// positions.
const std::array<std::u16string_view, 95> NEW_CODE = {
    u"PT_0001", u"PT_0002", u"PT_0003", u"IO_0001", u"IO_0002", u"IO_0003", u"IO_0011", u"IO_0012", u"IO_0013",
    u"IO_0014", u"IO_0015", u"IO_0016", u"IO_0017", u"IO_0018", u"IO_0024", u"IO_0025", u"IO_0031", u"IO_0032",
    u"IO_0042", u"IO_0046", u"IO_0051", u"IO_0052", u"IO_0053", u"IO_0054", u"IO_0055", u"IO_0056", u"IO_0057",
    u"IO_0058", u"IO_0059", u"IO_0060", u"IO_0062", u"IO_0064", u"IO_0065", u"IO_0066", u"IO_0078", u"IO_0079",
    u"IO_0080", u"EX_0001", u"EX_0002", u"EX_0003", u"EX_0004", u"EX_0005", u"EX_0006", u"EX_0007", u"EX_0008",
    u"EX_0009", u"EX_0010", u"EX_0016", u"EX_0017", u"EX_0018", u"EX_0019", u"EX_0020", u"EX_0021", u"EX_0022",
    u"EX_0023", u"EX_0024", u"EX_0025", u"EX_0026", u"EX_0027", u"EX_0028", u"EX_0029", u"EX_0030", u"EX_0031",
    u"EX_0032", u"EX_0033", u"EX_0034", u"EX_0035", u"EX_0036", u"EX_0037", u"EX_0038", u"EX_0039", u"EX_0040",
    u"EX_0041", u"EX_0042", u"EX_0043", u"EX_0044", u"EX_0045", u"EX_0046", u"EX_0047", u"EX_0048", u"EX_0049",
    u"EX_0050", u"IO_0092", u"EX_0051", u"IO_0093", u"IO_0097", u"IO_0010", u"IO_0009", u"IO_0098", u"IO_0099",
    u"IO_0100", u"IO_0101", u"IO_0102", u"IO_0103", u"IO_0104",
};

// Column 20 holds 6, so it takes the field headed IO_0011, or field 6 when the header lacks that
// code. One item may feed two columns: 87 serves columns 11 and 91.
const std::array<int, kNewLayoutColumns> NEW_MAP = {
    0,  1,  3,  5,  -1, -1, -1, -1, -1, -1,  // 0-9
    -1, 87, 86, -1, -1, -1, -1, -1, -1, -1,  // 10-19
    6,  7,  11, 9,  8,  10, 12, 13, -1, -1,  // 20-29
    -1, -1, 14, 15, -1, 16, 17, -1, -1, 89,  // 30-39
    -1, -1, 90, -1, 18, -1, -1, -1, 19, -1,  // 40-49
    -1, -1, 20, 21, -1, 22, 26, 24, 23, 25,  // 50-59
    27, 28, 29, -1, 30, -1, 31, 32, 33, -1,  // 60-69
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 70-79
    34, 35, 36, 84, -1, -1, -1, -1, -1, 85,  // 80-89
    86, 87, 88, 89, 90, 91, -1, 92, 93, 94,  // 90-99
};

namespace {

// Used both to route the column to AppendDate and to pick the rule CheckNew applies there.
constexpr int kDateColumn = 2;

// The account's fact of this layout alone: the blank lines left out.
constexpr char16_t kBlankLineRule[] = u"空行";

}  // namespace

RecMap LoadRecMap(const std::filesystem::path& receiptList) {
  if (!InputExists(receiptList, InputKind::FileOrFolder)) return {};
  return RecMap(ReadFileBytes(receiptList), ReceiptListKey::CanonicalCarte);
}

std::unordered_map<std::u16string, int> ColOf(std::u16string_view headerLine) {
  std::unordered_map<std::u16string, int> index;
  // With no names indexed, ConvertNewFmt falls back to the default position for each mapped
  // column.
  if (headerLine.empty()) return index;
  int position = 0;
  // The last name has no tab after it, so the exit test comes after the name is stored. "PT_0001",
  // a tab and " io_0001" give PT_0001 -> 0 and IO_0001 -> 1.
  for (size_t start = 0;; ++position) {
    const size_t tab = headerLine.find(u'\t', start);
    index[AsciiUpper(TrimView(headerLine.substr(start, tab == std::u16string_view::npos ? tab : tab - start)))] =
        position;
    if (tab == std::u16string_view::npos) break;
    start = tab + 1;
  }
  return index;
}

std::u16string ConvCarte(std::u16string_view dataId, const RecMap* map) {
  // Canonical form comes before the lookup because LoadRecMap keys the map by canonical carte
  // numbers.
  std::u16string id = GetCarte(Trim(dataId));
  if (map) {
    if (auto carte = map->Find(id)) return GetCarte(DecodeCp932(*carte));
  }
  return id;
}

namespace {

// Column 0: the carte number of a PT_0001 field's bytes, by ConvCarte's rule; a number that only lost
// its blanks keeps its bytes. True when the receipt list gave it.
bool AppendCarte(std::string_view raw, const RecMap& recMap, std::string& scratch, std::string& row) {
  const std::string_view trimmed = TrimBytes(raw);
  const std::string_view id = GetCarte(trimmed, scratch);
  std::string_view carte = id;
  const auto found = recMap.Find(id, TextEncoding::Cp932);
  if (found) {
    if (!IsAscii(*found)) {
      // A carte number that is no number stays as its text, which may be spelt in other bytes.
      const std::u16string text = DecodeCp932(*found);
      if (text == DecodeCp932(trimmed))
        row.append(trimmed);
      else
        AppendCp932(text, row);
      return true;
    }
    // This reuses the scratch buffer already passed for `id`, so `id` must not be read from here
    // on.
    carte = GetCarte(*found, scratch);
  }
  // ASCII, or the field's own bytes.
  row.append(carte == trimmed ? trimmed : carte);
  // A hit counts even when the list gives the same number as the field.
  return found.has_value();
}

// Column 2: a yyyymm date becomes the first of the month; the result is kept when it is 8 digits.
// False when the check emptied it.
bool AppendDate(std::string_view raw, std::string& ascii, std::u16string& text, std::string& row) {
  const std::string_view trimmed = TrimBytes(raw);
  if (IsAscii(trimmed)) {
    ascii.assign(trimmed);
    // "202606" becomes "20260601". Only the length is tested here, so six other characters also
    // get the suffix and are left to the check.
    if (ascii.size() == 6) ascii += "01";
    // Nothing has been added to the row yet, so a refused date leaves its column empty.
    if (CheckNew(std::string_view(ascii), kDateColumn) != Verdict::Keep) return false;
    row.append(ascii);
    return true;
  }
  // Decoded first because a CP932 character may take two bytes, and the length test has to count
  // characters.
  text = DecodeCp932(trimmed);
  if (text.size() == 6) text += u"01";
  if (CheckNew(text, kDateColumn) != Verdict::Keep) return false;
  AppendCp932(text, row);
  return true;
}

}  // namespace

RunAccount ConvertNewFmt(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                         const std::filesystem::path& receiptList) {
  // Loaded before the output is opened, so a receipt list that cannot be read throws without
  // creating one.
  const RecMap recMap = LoadRecMap(receiptList);
  TextLineReader in(inputFile, TextEncoding::Cp932);  // opened first: a missing input creates no output
  Cp932LineWriter out(outputFile);
  std::string_view line;
  uint64_t written = 0, blank = 0, fromReceiptList = 0;
  EmptiedValues emptied(kNewLayoutColumns);
  // An input without even a first line skips this whole block: no header is written, but the
  // output is still committed and the counts are zero.
  if (in.NextBytes(line)) {
    // Where each output column's item sits in this file: by the header's codes, else the default.
    const auto colOf = ColOf(DecodeCp932(line));
    std::array<int, kNewLayoutColumns> source{};
    std::vector<FieldCheck> checks;
    for (size_t k = 0; k < source.size(); ++k) checks.push_back(FieldCheck::New(static_cast<int>(k)));
    size_t fieldsRead = 0;
    for (size_t k = 0; k < source.size(); ++k) {
      int s = NEW_MAP[k];
      if (s >= 0) {
        auto hit = colOf.find(std::u16string(NEW_CODE[static_cast<size_t>(s)]));
        // The fallback works per column, so one file can have some items found by name and others
        // by position.
        if (hit != colOf.end()) s = hit->second;
        // One more than the highest position used: if the last source field is 94, 95 fields are
        // needed.
        fieldsRead = std::max(fieldsRead, static_cast<size_t>(s) + 1);
      }
      source[k] = s;
    }
    out.Line(NEW_HEADER);

    std::vector<std::string_view> fields;
    std::string row;
    std::string scratch;
    std::u16string text;
    while (in.NextBytes(line)) {
      if (TrimBytes(line).empty()) {
        ++blank;
        continue;
      }
      SplitTabs(line, fields, fieldsRead);
      row.clear();
      for (size_t k = 0; k < source.size(); ++k) {
        // The comma goes in before the source is tested, so an unmapped column or a line with too
        // few fields still yields a row with all its columns.
        if (k > 0) row.push_back(',');
        const int s = source[k];
        if (s < 0 || static_cast<size_t>(s) >= fields.size()) continue;
        const std::string_view raw = fields[static_cast<size_t>(s)];
        if (k == 0) {
          if (AppendCarte(raw, recMap, scratch, row)) ++fromReceiptList;
        } else if (k == kDateColumn) {
          if (!AppendDate(raw, scratch, text, row)) emptied.Count(k);
        } else if (checks[k].Check(raw, scratch) == Verdict::Keep) {
          // The new layout's checks never reformat, so any verdict other than Keep means the value
          // was emptied.
          row.append(raw);
        } else {
          emptied.Count(k);
        }
      }
      out.RawLine(row);
      ++written;
    }
  }
  out.Commit();
  RunAccount account = {CountFact(kLinesWrittenFact, written), LeftOutFact(kBlankLineRule, blank),
                        emptied.Fact(NEW_HEADER)};
  // An empty map, as from a missing list, adds no fact rather than a count of zero.
  if (!recMap.empty()) account.push_back(CountFact(kFromReceiptListFact, fromReceiptList));
  return account;
}

}  // namespace tolvik::checkup
