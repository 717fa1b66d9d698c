#include "lists/tokutei.h"

#include <algorithm>
#include <map>
#include <vector>

#include "checkup/carte.h"
#include "checkup/new_header.h"
#include "core/output_name.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/utf.h"
#include "core/wrt_set.h"
#include "lists/source_lines.h"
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

bool FileExists(std::u16string_view path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(ToPath(path), ec);
}

// The checkup file is cut at every comma: quotes are ordinary characters.
std::vector<std::u16string_view> CutAtCommas(std::u16string_view line) {
  std::vector<std::u16string_view> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(u',', start)) != line.npos; start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields;
}

struct Patient {
  std::u16string yearMonth;  // the latest qualifying checkup month
  std::u16string name;       // from the last qualifying line
  size_t firstLine = 0;      // the line of the first qualifying line (the header is line 0)
};

// The qualifying patients by patient number.
std::map<std::u16string, Patient> Qualifying(const std::vector<std::u16string>& lines, const TargetMonth& target) {
  std::map<std::u16string, Patient> patients;
  for (size_t n = 1; n < lines.size(); ++n) {
    if (Trim(lines[n]).empty()) continue;
    auto fields = CutAtCommas(lines[n]);
    if (fields.size() < kFields) continue;
    std::u16string yearMonth = Trim(fields[3]);
    if (yearMonth.size() != 6) continue;
    int month = ParseInt32(yearMonth).value_or(0);
    if (month < target.from || month > target.to) continue;
    std::u16string ageText = Trim(fields[4]);
    if (ageText.empty()) continue;
    int age = ParseInt32(ageText).value_or(-1);
    if (age < kMinAge || age > kMaxAge) continue;
    std::u16string karte = checkup::GetCarte(Trim(fields[0]));
    std::u16string name = Trim(fields[1]);
    if (karte.empty() || name.empty()) continue;

    auto [it, isNew] = patients.try_emplace(karte, Patient{yearMonth, {}, n});
    if (!isNew && yearMonth > it->second.yearMonth) it->second.yearMonth = yearMonth;
    it->second.name = std::move(name);
  }
  return patients;
}

std::string ImportLine(const std::u16string& karte, const Patient& patient, const std::u16string& day) {
  std::vector<std::u16string> columns(checkup::kNewLayoutColumns);
  columns[kKarteColumn] = karte;
  columns[kNameColumn] = patient.name;
  columns[kDayColumn] = day;
  columns[kHadCheckupColumn] = u"1";
  columns[kCheckupMonthColumn] = patient.yearMonth;
  std::u16string line;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += u',';
    line += columns[i];
  }
  return AsBytes(line);
}

// The additional file's lines but empty ones and a header in its first line, as read.
void AppendAdditional(const std::filesystem::path& file, std::vector<std::string>& out) {
  SourceLines lines = LoadCp932Lines(file);
  for (size_t m = 0; m < lines.raw.size(); ++m) {
    const std::string& line = lines.raw[m];
    if (IsBlank(std::string_view(line))) continue;
    if (m == 0) {
      std::u16string text = AsText(line);
      if (text.find(u"カルテ番号") != text.npos || text.find(u"患者番号") != text.npos) continue;
    }
    out.push_back(line);
  }
}

}  // namespace

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
            std::u16string_view pstTkkFile, std::u16string_view pstAddFile) {
  if (!FileExists(pstTkkFile)) return ToolRun::Warning(kNoCheckupFile);
  bool withAdditional = !Trim(pstAddFile).empty();
  if (withAdditional && !FileExists(pstAddFile)) return ToolRun::Warning(kNoAdditionalFile);
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);

  std::vector<std::u16string> lines = LoadWholeFile(ToPath(pstTkkFile), TextEncoding::Utf8).lines;
  if (lines.size() < 2 || lines[0].find(kCheckupHeaderMark) == std::u16string::npos)
    return ToolRun::Warning(kWrongCheckupFile);

  auto patients = Qualifying(lines, *target);
  // Sorted by latest checkup month, then by the line on which the patient first qualified.
  std::vector<const std::pair<const std::u16string, Patient>*> order;
  for (const auto& entry : patients) order.push_back(&entry);
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) {
    if (a->second.yearMonth != b->second.yearMonth) return a->second.yearMonth < b->second.yearMonth;
    return a->second.firstLine < b->second.firstLine;
  });

  std::u16string day = target->ngt + u"01";
  std::vector<std::string> out{AsBytes(checkup::NEW_HEADER)};
  for (const auto* entry : order) out.push_back(ImportLine(entry->first, entry->second, day));
  if (withAdditional) AppendAdditional(ToPath(pstAddFile), out);

  ToolRun run;
  run.delivery = ToolRun::Delivery::Silent;  // nothing written: no result window
  if (out.size() >= 2) {
    std::u16string name = target->ngt + kOutputSuffix;
    CheckOutputName(name);
    WrtSet(ws, ToPath(name), out);
    run = ToolRun::Wrote(name);
  }
  if (patients.empty()) run.information = kNoPatient;
  return run;
}

}  // namespace tolvik::lists::tokutei
