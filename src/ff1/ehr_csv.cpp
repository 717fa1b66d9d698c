#include "ff1/ehr_csv.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/records/receipt_list.h"
#include "core/records/split.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "ff1/csv_line.h"
#include "ff1/ff1_row.h"
#include "ff1/folder.h"

namespace tolvik::ff1 {

namespace {

namespace fs = std::filesystem;

constexpr size_t kFieldsRead = 5 + kPayloadCount;  // fields 0 to 13

// The build's facts in the run's account.
constexpr char16_t kAppendedFact[] = u"追記した行";

// Field 2, trimmed, of a line with at least 3 comma fields.
std::optional<std::u16string> DateField(std::string_view line, TextEncoding encoding) {
  std::vector<std::string_view> fields;
  SplitAt(line, ',', fields);
  if (fields.size() < 3) return std::nullopt;
  return DecodeText(TrimBytes(fields[2]), encoding);
}

// `line` (in `encoding`) as a CP932 output line, its first field replaced by way of the receipt list
// (counted in `replaced`).
std::string WithReceiptNumber(std::string_view line, TextEncoding encoding, const RecelistMap& recelist,
                              uint64_t& replaced) {
  std::string out;
  if (!recelist.empty() && !TrimBytes(line).empty()) {
    size_t comma = line.find(',');
    std::string_view first = line.substr(0, comma);
    if (const auto carte = recelist.Find(first, encoding)) {
      out = *carte;
      if (comma != std::string_view::npos) AppendAsCp932(line.substr(comma), encoding, out);
      ++replaced;
      return out;
    }
  }
  AppendAsCp932(line, encoding, out);
  return out;
}

// The merged FF1 file: CP932, or UTF-8 when it starts with the UTF-8 mark (the body leaves it out).
struct MergedFile {
  std::string bytes;
  std::string_view body;
  TextEncoding encoding = TextEncoding::Cp932;
};

MergedFile ReadMergedFile(const fs::path& file) {
  MergedFile merged;
  merged.bytes = ReadFileBytes(file);
  merged.body = merged.bytes;
  merged.encoding = TakeUtf8Mark(merged.body, TextEncoding::Cp932);
  return merged;
}

// The date cell of every generated row, in the merged file's encoding.
std::string DateCell(const MergedFile& merged, const std::u16string& date) {
  return merged.encoding == TextEncoding::Utf8 ? ToUtf8(date) : EncodeCp932(date);
}

// One output row per data id of the merged file (the header line left out), its cells filled from
// the payloads of the codes the layout file (siyo4.csv) maps.
void CollectRows(const MergedFile& merged, const CodePayloadMap& map, RowMap& rowMap) {
  bool first = true;
  std::string scratch;
  for (std::string_view line : SplitLinesAnyBreak(merged.body)) {
    if (TrimBytes(line).empty()) continue;
    if (first) {
      first = false;
      if (IsHeaderLineBytes(line, merged.encoding)) continue;
    }
    std::array<std::string_view, kFieldsRead> fields;
    size_t count = 0;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      fields[count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      if (tab == std::string_view::npos || count == kFieldsRead) break;
      start = tab + 1;
    }
    if (count < 5) continue;
    std::string_view dataId = TrimBytes(fields[1]);
    int32_t yearMonth = ParseWholeNumber(fields[2]).value_or(0);
    std::string_view code = TrimBytes(fields[3]);
    if (dataId.empty() || yearMonth == 0 || code.empty()) continue;
    TOutputRow& row = rowMap.EnsureRow(dataId, yearMonth);
    const CodePayloadMap::Columns* columns = map.Find(TextKey(code, merged.encoding, scratch));
    if (!columns) continue;
    for (size_t p = 1; p <= kPayloadCount && p + 4 < count; ++p) {
      int column = (*columns)[p - 1];
      std::string_view value = TrimBytes(fields[p + 4]);
      if (column >= 0 && !value.empty()) row.Set(column, value);
    }
  }
}

// The generated rows as CSV lines in the merged file's encoding, in data-id order.
std::vector<std::string> RenderRows(const RowMap& rowMap) {
  std::vector<std::string> rows;
  std::array<std::string_view, kColumnCount> cells;
  for (const TOutputRow* row : rowMap.Sorted()) {
    cells.fill({});
    for (const auto& [c, v] : row->cols) cells[static_cast<size_t>(c)] = v;
    rows.push_back(MakeCSVLine(cells));
  }
  return rows;
}

// An appended file must be of the same day as the generated rows, where both have one.
void CheckAppendedDate(const std::u16string& baseDate, const std::u16string& appendedDate) {
  if (!baseDate.empty() && !appendedDate.empty() && baseDate != appendedDate)
    throw Error(u"追記ファイルの診療年月日が異なります。元ファイル=" + baseDate + u", 追記ファイル=" + appendedDate);
}

// The receipt list "recelist.csv" in the merged file's folder; empty when there is none.
RecelistMap ReadRecelistBeside(const fs::path& mergedFile) {
  const fs::path recelistPath = mergedFile.parent_path() / "recelist.csv";
  if (!InputExists(recelistPath, InputKind::File)) return {};
  return ReadRecelist(ReadFileBytes(recelistPath));
}

}  // namespace

void TOutputRow::Set(int column, std::string_view value) {
  for (auto& [c, v] : cols)
    if (c == column) {
      v = value;
      return;
    }
  cols.emplace_back(column, value);
}

std::string_view TOutputRow::Col(int column) const {
  for (const auto& [c, v] : cols)
    if (c == column) return v;
  return {};
}

RowMap::RowMap(TextEncoding encoding, std::string dateCell) : encoding_(encoding), dateCell_(std::move(dateCell)) {}

TOutputRow& RowMap::EnsureRow(std::string_view dataId, int32_t yearMonth) {
  if (!rows_.empty() && dataId == last_) return rows_[lastRow_];
  std::string_view key = TextKey(dataId, encoding_, scratch_);
  auto it = index_.find(key);
  if (it == index_.end()) {
    TOutputRow row;
    row.dataId = dataId;
    row.yearMonth = yearMonth;
    row.Set(0, dataId);
    row.Set(2, dateCell_);
    it = index_.emplace(std::string(key), rows_.size()).first;
    keys_.emplace_back(key);
    rows_.push_back(std::move(row));
  }
  last_ = dataId;
  lastRow_ = it->second;
  return rows_[lastRow_];
}

std::vector<const TOutputRow*> RowMap::Sorted() const {
  std::vector<std::u16string> texts;
  texts.reserve(keys_.size());
  for (const auto& key : keys_) texts.push_back(FromUtf8(key));
  std::vector<size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return texts[a] < texts[b]; });
  std::vector<const TOutputRow*> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(&rows_[i]);
  return sorted;
}

AppendedLinkage ReadAppendedLinkage(std::string_view bytes) {
  AppendedLinkage appended;
  bool dated = false;
  const std::vector<std::string_view> lines = SplitLinesAnyBreak(bytes);
  for (size_t n = 1; n < lines.size(); ++n) {
    if (TrimBytes(lines[n]).empty()) continue;
    appended.lines.push_back(lines[n]);
    if (dated) continue;
    if (auto date = DateField(lines[n], TextEncoding::Cp932)) {
      appended.date = std::move(*date);
      dated = true;
    }
  }
  return appended;
}

RecelistMap ReadRecelist(std::string_view bytes) {
  return RecelistMap(bytes, ReceiptListKey::AsWritten);
}

LinkageCsv BuildEHRCSV_FromFF1_andSpecCSV(const fs::path& mergedFile, const fs::path& layoutFile,
                                          const fs::path& outputDir, const PathBox& appendFile,
                                          std::u16string_view targetYearMonth) {
  const std::u16string month = Trim(targetYearMonth);
  const std::u16string name = month + u"_ff1all.csv";
  CheckOutputName(name);
  // A chosen file that is not there is a mistake the user must see, not an empty appendix.
  const bool appending = !appendFile.Blank();
  if (appending && !InputExists(appendFile.Path(), InputKind::File)) throw Error(kAppendMissing + appendFile.Text());

  ColumnHeaders headers;
  CodePayloadMap map;
  LoadSpecCSV(layoutFile, headers, map);

  const MergedFile merged = ReadMergedFile(mergedFile);
  RowMap rowMap(merged.encoding, DateCell(merged, month + u"01"));
  CollectRows(merged, map, rowMap);
  const std::vector<std::string> rows = RenderRows(rowMap);
  std::u16string baseDate;
  if (!rows.empty()) baseDate = DateField(rows[0], merged.encoding).value_or(u"");

  std::string appendBytes;  // the appended lines are views into it
  AppendedLinkage appended;
  if (appending) {
    appendBytes = ReadFileBytes(appendFile.Path());
    appended = ReadAppendedLinkage(appendBytes);
    CheckAppendedDate(baseDate, appended.date);
  }
  const RecelistMap recelist = ReadRecelistBeside(mergedFile);

  std::vector<std::string> lines;
  lines.reserve(1 + rows.size() + appended.lines.size());
  lines.push_back(MakeCSVLine(headers));
  uint64_t fromReceiptList = 0;
  for (const std::string& row : rows)
    lines.push_back(WithReceiptNumber(row, merged.encoding, recelist, fromReceiptList));
  for (std::string_view line : appended.lines)
    lines.push_back(WithReceiptNumber(line, TextEncoding::Cp932, recelist, fromReceiptList));

  CreateFolderIfMissing(outputDir);
  LinkageCsv built{outputDir / ToPath(name), {CountFact(kPatientsWrittenFact, rows.size())}};
  Cp932LineWriter out(built.file);
  for (const std::string& line : lines) out.RawLine(line);
  out.Commit();
  if (appending) built.account.push_back(CountFact(kAppendedFact, appended.lines.size()));
  if (!recelist.empty()) built.account.push_back(CountFact(kFromReceiptListFact, fromReceiptList));
  return built;
}

}  // namespace tolvik::ff1
