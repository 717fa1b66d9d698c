#include "lists/tokutei.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "checkup/new_header.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/records/carte.h"
#include "core/records/compact_key_index.h"
#include "core/records/split.h"
#include "core/run/workspace.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::lists::tokutei {

namespace {

constexpr size_t kFields = 6;
constexpr int kMinAge = 40;
constexpr int kMaxAge = 74;
constexpr size_t kKarteColumn = 0;
constexpr size_t kNameColumn = 1;
constexpr size_t kDayColumn = 2;
constexpr size_t kHadCheckupColumn = 97;
constexpr size_t kCheckupMonthColumn = 98;

// The qualifying patients of a run, kept until the checkup file's last line has been read (a later
// line can still raise a patient's month or change its name) and nothing else of the file: the
// numbers in a compact index, which numbers them in the order of their first qualifying line, and a
// record per patient under that number.
class Patients {
 public:
  // A qualifying line: a new patient is recorded; a known one takes the later month and the name.
  void Qualify(std::u16string_view karte, std::u16string_view name, int32_t yearMonth) {
    const CompactKeyIndex::Entry entry = numbers_.Insert(ToUtf8(karte));
    if (entry.added) {
      records_.push_back(Record{yearMonth, std::u16string(name)});
      return;
    }
    Record& record = records_[entry.index];
    record.yearMonth = std::max(record.yearMonth, yearMonth);
    record.name = name;
  }

  bool empty() const { return records_.empty(); }

  // Calls visit(karte, name, yearMonth) for every patient: by latest month, then by the line on which
  // the patient first qualified, which is the order the records were made in.
  template <class Visit>
  void ForEachInOrder(Visit&& visit) const {
    std::vector<uint32_t> order(records_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
      if (records_[a].yearMonth != records_[b].yearMonth) return records_[a].yearMonth < records_[b].yearMonth;
      return a < b;
    });
    for (uint32_t i : order) {
      const Record& record = records_[i];
      visit(FromUtf8(numbers_.Key(i)), std::u16string_view(record.name), record.yearMonth);
    }
  }

 private:
  struct Record {
    int32_t yearMonth;    // six digits, so that comparing numbers compares the texts
    std::u16string name;  // a short name stays inside the string
  };

  CompactKeyIndex numbers_;     // the patient numbers in UTF-8
  std::deque<Record> records_;  // never moved as they grow
};

// Records the patient of a line after the header when the line qualifies.
void QualifyLine(std::u16string_view line, const TargetMonth& target, std::vector<std::u16string_view>& fields,
                 Patients& patients) {
  if (IsBlank(line)) return;
  SplitAt(line, u',', fields);  // cut at every comma: quotes are ordinary characters
  if (fields.size() < kFields) return;
  std::u16string_view yearMonth = TrimView(fields[3]);
  if (yearMonth.size() != 6) return;
  // Six characters that read as a month from `from` to `to` are six digits.
  int month = ParseInt32(yearMonth).value_or(0);
  if (month < target.from || month > target.to) return;
  std::u16string_view ageText = TrimView(fields[4]);
  if (ageText.empty()) return;
  int age = ParseInt32(ageText).value_or(-1);
  if (age < kMinAge || age > kMaxAge) return;
  std::u16string karte = GetCarte(TrimView(fields[0]));
  std::u16string_view name = TrimView(fields[1]);
  if (karte.empty() || name.empty()) return;
  patients.Qualify(karte, name, month);
}

// The qualifying patients of `line`, the first line after the header, and of every line after it.
Patients Qualifying(std::u16string line, TextLineReader& lines, const TargetMonth& target) {
  Patients patients;
  std::vector<std::u16string_view> fields;
  do {
    QualifyLine(line, target, fields, patients);
  } while (lines.NextText(line));
  return patients;
}

// The 100-column import line of one patient.
void ImportLine(std::u16string_view karte, std::u16string_view name, std::u16string_view day, int32_t yearMonth,
                std::u16string& line) {
  line.clear();
  for (size_t column = 0; column < checkup::kNewLayoutColumns; ++column) {
    if (column > 0) line += u',';
    switch (column) {
      case kKarteColumn:
        line += karte;
        break;
      case kNameColumn:
        line += name;
        break;
      case kDayColumn:
        line += day;
        break;
      case kHadCheckupColumn:
        line += u'1';
        break;
      case kCheckupMonthColumn:
        line += IntText(yearMonth);
        break;
      default:
        break;
    }
  }
}

// The output, made at its first line: a run that ends up writing nothing leaves the folder untouched.
class Output {
 public:
  Output(const Workspace& ws, std::u16string name) : name_(std::move(name)), writer_(OutputPath(ws, ToPath(name_))) {}

  Cp932LineWriter& Writer() {
    if (writer_.empty()) {
      CheckOutputName(name_);
      writer_.Line(checkup::NEW_HEADER);
    }
    return writer_;
  }

  // The run's outcome: the output committed when a line was written, else nothing, with the
  // information `notice` when there is one.
  ToolRun Commit(std::optional<std::u16string> notice) {
    if (writer_.empty()) {
      if (notice) return {ToolRun::Announced{std::move(*notice), {}}};
      return {ToolRun::Quiet{}};  // nothing written: no result window
    }
    writer_.Commit();
    ToolRun run = ToolRun::Wrote(name_);
    run.As<ToolRun::Delivered>()->notice = std::move(notice);
    return run;
  }

 private:
  std::u16string name_;
  Cp932LineWriter writer_;
};

// The additional file's lines but empty ones and a header in its first line, as read.
void AppendAdditional(TextLineReader& lines, Output& output) {
  std::string_view line;
  for (bool first = true; lines.NextBytes(line); first = false) {
    if (IsBlank(line)) continue;
    if (first) {
      std::u16string text = AsText(line);
      if (text.find(u"カルテ番号") != text.npos || text.find(u"患者番号") != text.npos) continue;
    }
    output.Writer().RawLine(line);
  }
}

}  // namespace

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& pstTkkFile,
            const PathBox& pstAddFile) {
  if (!InputExists(pstTkkFile.Path(), InputKind::File)) return ToolRun::Warning(kNoCheckupFile);
  bool withAdditional = !pstAddFile.Blank();
  if (withAdditional && !InputExists(pstAddFile.Path(), InputKind::File)) return ToolRun::Warning(kNoAdditionalFile);
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);

  TextLineReader lines(pstTkkFile.Path(), TextEncoding::Utf8);
  std::u16string header;
  std::u16string second;
  // The header test needs a second line: it is read back as the first data line.
  if (!lines.NextText(header) || header.find(kCheckupHeaderMark) == std::u16string::npos || !lines.NextText(second))
    return ToolRun::Warning(kWrongCheckupFile);
  Patients patients = Qualifying(std::move(second), lines, *target);
  std::optional<TextLineReader> additional;
  if (withAdditional) additional.emplace(pstAddFile.Path(), TextEncoding::Cp932);

  Output output(ws, target->ngt + kOutputSuffix);
  const std::u16string day = target->ngt + u"01";
  std::u16string line;
  patients.ForEachInOrder([&](std::u16string_view karte, std::u16string_view name, int32_t yearMonth) {
    ImportLine(karte, name, day, yearMonth, line);
    output.Writer().Line(line);
  });
  if (additional) AppendAdditional(*additional, output);

  return output.Commit(patients.empty() ? std::optional<std::u16string>(kNoPatient) : std::nullopt);
}

}  // namespace tolvik::lists::tokutei
