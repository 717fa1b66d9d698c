#include "lists/tokutei.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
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
#include "core/text/cp932.h"
#include "core/text/encoding.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::lists::tokutei {

namespace {

// UTF-8 text as CP932: ASCII as it stands, anything else decoded and encoded.
void AppendAsCp932(std::string_view utf8, std::string& out) {
  if (IsAscii(utf8))
    out.append(utf8);
  else
    AppendCp932(FromUtf8(utf8), out);
}

constexpr size_t kFields = 6;
constexpr int kMinAge = 40;
constexpr int kMaxAge = 74;
constexpr size_t kKarteColumn = 0;
constexpr size_t kNameColumn = 1;
constexpr size_t kDayColumn = 2;
constexpr size_t kHadCheckupColumn = 97;
constexpr size_t kCheckupMonthColumn = 98;

// The run's account: the patients written, the lines left out for their month or their age (the
// rules a checkup file's lines mostly fail), and the additional file's lines appended.
constexpr char16_t kPatientsFact[] = u"該当した患者";
constexpr char16_t kMonthRule[] = u"受診年月が対象外";
constexpr char16_t kAgeRule[] = u"年齢が40～74歳以外";
constexpr char16_t kAdditionalFact[] = u"追加した行";

struct LeftOut {
  uint64_t month = 0;
  uint64_t age = 0;
};

// The qualifying patients of a run, kept until the checkup file's last line has been read (a later
// line can still raise a patient's month or change its name) and nothing else of the file: the
// numbers in a compact index, which numbers them in the order of their first qualifying line, and a
// month per patient under that number. Numbers and names stay in the file's UTF-8.
class Patients {
 public:
  Patients(int32_t from, int32_t to) : from_(from), to_(to) {}

  // A qualifying line: a new patient is recorded; a known one takes the later month and the name.
  void Qualify(std::string_view karte, std::string_view name, int32_t yearMonth) {
    const CompactKeyIndex::Entry entry = numbers_.Insert(karte, name);
    if (entry.added) {
      months_.push_back(yearMonth);
      return;
    }
    months_[entry.index] = std::max(months_[entry.index], yearMonth);
    if (numbers_.Value(entry.index) != name) numbers_.SetValue(entry.index, name);
  }

  bool empty() const { return months_.empty(); }

  // Calls visit(karte, name, yearMonth) for every patient: by latest month, then by the line on which
  // the patient first qualified, which is the order the records were made in. Every month lies from
  // `from` to `to`, so a counting order does it.
  template <class Visit>
  void ForEachInOrder(Visit&& visit) const {
    std::vector<uint32_t> start(static_cast<size_t>(to_ - from_) + 2, 0);
    for (int32_t month : months_) ++start[static_cast<size_t>(month - from_) + 1];
    for (size_t m = 1; m < start.size(); ++m) start[m] += start[m - 1];
    std::vector<uint32_t> order(months_.size());
    for (uint32_t i = 0; i < months_.size(); ++i) order[start[static_cast<size_t>(months_[i] - from_)]++] = i;
    for (uint32_t i : order) visit(numbers_.Key(i), numbers_.Value(i), months_[i]);
  }

 private:
  int32_t from_;
  int32_t to_;
  CompactKeyIndex numbers_;  // the patient numbers, each with the name of its last qualifying line
  // By the patient's number: the latest month, six digits, so that comparing numbers compares texts.
  std::deque<int32_t> months_;
};

// Records the patient of a line after the header when the line qualifies. The line is read in its
// UTF-8 bytes: commas and blanks are single bytes, numbers are ASCII, and a field's key is its text's.
void QualifyLine(std::string_view line, const TargetMonth& target, std::vector<std::string_view>& fields,
                 std::string& scratch, Patients& patients, LeftOut& leftOut) {
  if (TrimBytes(line).empty()) return;
  SplitAt(line, ',', fields, kFields);  // cut at every comma: quotes are ordinary characters
  if (fields.size() < kFields) return;
  // Six characters that read as a month from `from` to `to` are six ASCII digits.
  std::string_view yearMonth = TrimBytes(fields[3]);
  int month = yearMonth.size() == 6 ? ParseInt32(yearMonth).value_or(0) : 0;
  if (month < target.from || month > target.to) {
    ++leftOut.month;
    return;
  }
  std::string_view ageText = TrimBytes(fields[4]);
  int age = ageText.empty() ? -1 : ParseInt32(ageText).value_or(-1);
  if (age < kMinAge || age > kMaxAge) {
    ++leftOut.age;
    return;
  }
  std::string_view karte = GetCarte(TrimBytes(fields[0]), scratch);
  std::string_view name = TrimBytes(fields[1]);
  if (karte.empty() || name.empty()) return;
  // Bytes that are not UTF-8 count as the text they decode to.
  std::string key;
  patients.Qualify(TextKey(karte, TextEncoding::Utf8, key), name, month);
}

// The qualifying patients of `line`, the first line after the header, and of every line after it.
Patients Qualifying(std::string_view line, TextLineReader& lines, const TargetMonth& target, LeftOut& leftOut) {
  Patients patients(target.from, target.to);
  std::vector<std::string_view> fields;
  std::string scratch;
  do {
    QualifyLine(line, target, fields, scratch, patients, leftOut);
  } while (lines.NextBytes(line));
  return patients;
}

// The 100-column import line of one patient, in CP932: the number, the name and the day, then empty
// columns up to "1" (had a checkup) and the month, and the last column empty.
void ImportLine(std::string_view karte, std::string_view name, std::string_view day, int32_t yearMonth,
                std::string& line) {
  static_assert(kKarteColumn == 0 && kNameColumn == 1 && kDayColumn == 2 && kHadCheckupColumn == 97 &&
                kCheckupMonthColumn == 98 && checkup::kNewLayoutColumns == 100);
  static const std::string kEmptyColumns(kHadCheckupColumn - kDayColumn, ',');
  line.clear();
  AppendAsCp932(karte, line);
  line += ',';
  AppendAsCp932(name, line);
  line += ',';
  line += day;
  line += kEmptyColumns;
  line += "1,";
  line += std::to_string(yearMonth);
  line += ',';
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

// The additional file's lines but empty ones and a header in its first line, as read; returns how
// many.
uint64_t AppendAdditional(TextLineReader& lines, Output& output) {
  uint64_t appended = 0;
  std::string_view line;
  for (bool first = true; lines.NextBytes(line); first = false) {
    if (TrimBytes(line).empty()) continue;
    if (first) {
      std::u16string text = DecodeCp932(line);
      if (text.find(u"カルテ番号") != text.npos || text.find(u"患者番号") != text.npos) continue;
    }
    output.Writer().RawLine(line);
    ++appended;
  }
  return appended;
}

}  // namespace

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
            const PathBox& checkupFile, const PathBox& additionalFile) {
  if (!InputExists(checkupFile.Path(), InputKind::File)) return ToolRun::Warning(kNoCheckupFile);
  bool withAdditional = !additionalFile.Blank();
  if (withAdditional && !InputExists(additionalFile.Path(), InputKind::File))
    return ToolRun::Warning(kNoAdditionalFile);
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);

  TextLineReader lines(checkupFile.Path(), TextEncoding::Utf8);
  std::u16string header;
  std::string_view second;
  // The header test needs a second line: it is read back as the first data line.
  if (!lines.NextText(header) || header.find(kCheckupHeaderMark) == std::u16string::npos || !lines.NextBytes(second))
    return ToolRun::Warning(kWrongCheckupFile);
  LeftOut leftOut;
  Patients patients = Qualifying(second, lines, *target, leftOut);
  std::optional<TextLineReader> additional;
  if (withAdditional) additional.emplace(additionalFile.Path(), TextEncoding::Cp932);

  Output output(ws, target->yearMonth + kOutputSuffix);
  const std::string day = ToUtf8(target->yearMonth) + "01";
  std::string line;
  uint64_t written = 0;
  patients.ForEachInOrder([&](std::string_view karte, std::string_view name, int32_t yearMonth) {
    ImportLine(karte, name, day, yearMonth, line);
    output.Writer().RawLine(line);
    ++written;
  });
  RunAccount account = {CountFact(kPatientsFact, written), LeftOutFact(kMonthRule, leftOut.month),
                        LeftOutFact(kAgeRule, leftOut.age)};
  if (additional) account.push_back(CountFact(kAdditionalFact, AppendAdditional(*additional, output)));

  ToolRun run = output.Commit(patients.empty() ? std::optional<std::u16string>(kNoPatient) : std::nullopt);
  run.account = std::move(account);
  return run;
}

}  // namespace tolvik::lists::tokutei
