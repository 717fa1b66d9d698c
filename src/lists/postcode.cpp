#include "lists/postcode.h"

#include <vector>

#include "core/comma.h"
#include "core/output_name.h"
#include "core/text.h"
#include "core/utf.h"
#include "core/wrt_set.h"
#include "lists/target_month.h"

namespace tolvik::lists::postcode {

namespace {

constexpr size_t kCsvItems = 13;
constexpr size_t kTsvItems = 6;

bool FileExists(std::u16string_view path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(ToPath(path), ec);
}

// The output being built: the header, then one line per converted input line.
class Output {
 public:
  explicit Output(const TargetMonth& target)
      : name_(target.ngt + kOutputSuffix), day_(ToUtf8(target.ngt) + "01"), lines_{AsBytes(kHeader)} {
    CheckOutputName(name_);
  }

  void Add(std::string_view karte, std::string_view name, std::u16string_view digits) {
    std::string line;
    line.append(karte).append(",").append(name).append(",").append(day_).append(",").append(ToUtf8(digits));
    lines_.push_back(std::move(line));
  }

  ToolRun Write(const Workspace& ws) const {
    WrtSet(ws, ToPath(name_), lines_);
    return ToolRun::Wrote(name_);
  }

 private:
  std::u16string name_;
  std::string day_;  // the target month's first day, YYYYMMDD
  std::vector<std::string> lines_;
};

// The CSV patient number: a signed 64-bit decimal integer without leading zeros, 0 when it is not one.
std::string CsvKarte(std::u16string_view item) {
  return ToUtf8(IntText(ParseInt64(Trim(item)).value_or(0)));
}

std::string_view TrimItem(std::string_view item) {
  return TrimBytes(item);
}
std::u16string_view TrimItem(std::u16string_view item) {
  return TrimView(item);
}

// A patient OUTPUT line: split at commas only, so that a name with a half-width space inside stays one
// item and the postal code stays in its column; each item then loses its surrounding blanks.
template <class Ch>
std::vector<std::basic_string_view<Ch>> CsvItems(std::basic_string_view<Ch> line,
                                                 std::vector<std::basic_string<Ch>>& storage) {
  SplitDelimited<Ch>(line, Ch(','), true, storage);
  std::vector<std::basic_string_view<Ch>> items;
  items.reserve(storage.size());
  for (const auto& item : storage) items.push_back(TrimItem(std::basic_string_view<Ch>(item)));
  return items;
}

}  // namespace

int GetTextFileFormat(std::u16string_view line) {
  size_t commas = 0;
  size_t tabs = 0;
  for (char16_t c : line) {
    if (c == u',') ++commas;
    if (c == u'\t') ++tabs;
  }
  if (tabs > 0 && tabs >= commas) return 2;
  return commas > 0 ? 1 : 0;
}

std::u16string PostDigits(std::u16string_view pstPost) {
  std::u16string digits;
  for (char16_t c : pstPost) {
    if (c >= u'0' && c <= u'9') digits.push_back(c);
    if (c >= u'\uFF10' && c <= u'\uFF19') digits.push_back(static_cast<char16_t>(u'0' + (c - u'\uFF10')));
  }
  return digits;
}

KarteDefinitions::KarteDefinitions(const SourceLines& lines) {
  lines.ForEach([this](size_t, auto line) {
    size_t comma = line.find(',');
    if (comma == line.npos) return;
    karteOf_[AsText(line.substr(comma + 1))] = AsBytes(line.substr(0, comma));
  });
}

std::string KarteDefinitions::GetKarte(std::u16string_view pstDtsbt) const {
  auto it = karteOf_.find(std::u16string(pstDtsbt));
  return it == karteOf_.end() ? std::string() : it->second;
}

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
            std::u16string_view pstFile) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!FileExists(pstFile)) return ToolRun::Warning(kNoOutputFile);

  SourceLines input = LoadSourceLines(ToPath(pstFile));
  Output output(*target);
  input.ForEach([&](size_t index, auto line) {
    using Ch = typename decltype(line)::value_type;
    if (index == 0 || IsBlank(line)) return;
    std::vector<std::basic_string<Ch>> storage;
    auto items = CsvItems<Ch>(line, storage);
    if (items.size() < kCsvItems) return;
    output.Add(CsvKarte(AsText(items[1])), AsBytes(items[2]), PostDigits(AsText(items[12])));
  });
  return output.Write(ws);
}

ToolRun Cnv2(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
             std::u16string_view pstFile, std::u16string_view pstFile2) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!FileExists(pstFile)) return ToolRun::Warning(kNoIntermediateFile);
  if (!FileExists(pstFile2)) return ToolRun::Warning(kNoDefinitionFile);

  SourceLines input = LoadSourceLines(ToPath(pstFile));
  KarteDefinitions definitions(LoadSourceLines(ToPath(pstFile2)));
  Output output(*target);
  input.ForEach([&](size_t index, auto line) {
    using Ch = typename decltype(line)::value_type;
    if (index == 0 || IsBlank(line)) return;
    std::vector<std::basic_string<Ch>> items;
    SplitDelimited<Ch>(line, Ch('\t'), true, items);
    if (items.size() < kTsvItems) return;
    output.Add(definitions.GetKarte(AsText(items[0])), AsBytes(items[1]), PostDigits(AsText(items[5])));
  });
  return output.Write(ws);
}

InputChoice ChooseInput(std::u16string_view chosen) {
  InputChoice choice;
  SourceLines lines;
  if (!chosen.empty()) lines = LoadSourceLines(ToPath(chosen));
  if (lines.size() == 0) {
    choice.warning = kNotOutputFile;
    return choice;
  }
  switch (GetTextFileFormat(lines.Text(0))) {
    case 1:
      choice.kind = kCsvKind;
      choice.definitionEnabled = false;
      break;
    case 2:
      choice.kind = kTsvKind;
      choice.definitionEnabled = true;
      break;
    default:
      break;
  }
  choice.path = chosen;
  return choice;
}

Execution Execute(const Workspace& ws, const Form& form) {
  Execution run;
  std::u16string kind = Trim(form.kind);
  // A path typed or edited after the last choice is recognised as a choice would be, so that the
  // kind box never speaks for another file. A path naming no file is left to the missing-file
  // warnings of the conversions.
  if (form.input != form.recognised && FileExists(form.input)) {
    InputChoice choice = ChooseInput(form.input);
    run.recognised = choice;
    if (choice.warning) {
      run.warning = choice.warning;
      run.ran = true;
      return run;
    }
    kind = choice.kind;
  }
  if (kind == kCsvKind) {
    static_cast<ToolRun&>(run) = Cnv(ws, form.year, form.month, form.input);
    run.enableDefinition = true;
  } else if (kind == kTsvKind) {
    if (Trim(form.definitions).empty())
      static_cast<ToolRun&>(run) = ToolRun::Warning(kChooseDefinitions);
    else
      static_cast<ToolRun&>(run) = Cnv2(ws, form.year, form.month, form.input, form.definitions);
  } else {
    return run;
  }
  run.ran = true;
  return run;
}

}  // namespace tolvik::lists::postcode
