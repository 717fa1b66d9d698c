#include "lists/tokutei.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "checkup/new_header.h"
#include "core/carte.h"
#include "core/deferred_line_writer.h"
#include "core/input_path.h"
#include "core/output_name.h"
#include "core/split.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/utf.h"
#include "core/wrt_set.h"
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
// line can still raise a patient's month or change its name) and nothing else of the file: a record
// per patient in the order of its first qualifying line, the numbers in a store of text chunks, and
// an open-addressing table of record indices to find a patient by its number. Records never move and
// text chunks never grow, so the patients are never copied: only the table of indices is rebuilt as
// it grows.
class Patients {
 public:
  // A qualifying line: a new patient is recorded; a known one takes the later month and the name.
  void Qualify(std::u16string_view karte, std::u16string_view name, int32_t yearMonth) {
    if ((records_.size() + 1) * 4 > slots_.size() * 3) Grow();
    size_t slot = SlotOf(karte);
    if (slots_[slot] == 0) {
      if (records_.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("too many patients");
      records_.push_back(Record{Store(karte), yearMonth, std::u16string(name)});
      slots_[slot] = static_cast<uint32_t>(records_.size());
      return;
    }
    Record& record = records_[slots_[slot] - 1];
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
      visit(TextOf(record.karte), std::u16string_view(record.name), record.yearMonth);
    }
  }

 private:
  struct TextRef {
    uint32_t chunk = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
  };
  struct Record {
    TextRef karte;
    int32_t yearMonth;    // six digits, so that comparing numbers compares the texts
    std::u16string name;  // a short name stays inside the string
  };
  static constexpr size_t kChunkUnits = 32 * 1024;

  std::u16string_view TextOf(const TextRef& ref) const {
    return std::u16string_view(chunks_[ref.chunk]).substr(ref.offset, ref.size);
  }

  TextRef Store(std::u16string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("patient number too long");
    if (chunks_.empty() || chunks_.back().size() + text.size() > chunks_.back().capacity()) {
      chunks_.emplace_back();
      chunks_.back().reserve(std::max(kChunkUnits, text.size()));
    }
    std::u16string& chunk = chunks_.back();
    TextRef ref{static_cast<uint32_t>(chunks_.size() - 1), static_cast<uint32_t>(chunk.size()),
                static_cast<uint32_t>(text.size())};
    chunk.append(text);
    return ref;
  }

  // The slot that holds `karte`, or the empty slot where it belongs.
  size_t SlotOf(std::u16string_view karte) const {
    const size_t mask = slots_.size() - 1;
    const size_t hash = std::hash<std::u16string_view>{}(karte);
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      uint32_t index = slots_[slot];
      if (index == 0 || TextOf(records_[index - 1].karte) == karte) return slot;
    }
  }

  void Grow() {
    std::vector<uint32_t> old(std::max<size_t>(slots_.size() * 2, 1024), 0);
    old.swap(slots_);
    for (uint32_t index : old)
      if (index != 0) slots_[SlotOf(TextOf(records_[index - 1].karte))] = index;
  }

  std::deque<Record> records_;
  std::vector<std::u16string> chunks_;
  std::vector<uint32_t> slots_;  // a record's index + 1, or 0 for an empty slot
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
  Output(const Workspace& ws, std::u16string name) : ws_(ws), name_(std::move(name)) {}

  DeferredLineWriter& Writer() {
    if (!writer_) {
      CheckOutputName(name_);
      writer_.emplace(OutputPath(ws_, ToPath(name_)));
      writer_->Line(checkup::NEW_HEADER);
    }
    return *writer_;
  }

  // The run's outcome: the output committed when a line was written, else nothing.
  ToolRun Commit() {
    ToolRun run;
    run.delivery = ToolRun::Delivery::Silent;  // nothing written: no result window
    if (!writer_) return run;
    writer_->Commit();
    return ToolRun::Wrote(name_);
  }

 private:
  const Workspace& ws_;
  std::u16string name_;
  std::optional<DeferredLineWriter> writer_;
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

  ToolRun run = output.Commit();
  if (patients.empty()) run.information = kNoPatient;
  return run;
}

}  // namespace tolvik::lists::tokutei
