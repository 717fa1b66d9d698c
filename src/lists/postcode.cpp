#include "lists/postcode.h"

#include <utility>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/records/comma.h"
#include "core/run/workspace.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::lists::postcode {

namespace {

constexpr size_t kCsvItems = 13;
constexpr size_t kTsvItems = 6;

// The output as it is written: the header, then one line per converted input line. It is made once
// the run can no longer end in a warning, so a refused run leaves the output folder untouched.
class Output {
 public:
  Output(const Workspace& ws, const TargetMonth& target)
      : name_(target.ngt + kOutputSuffix), day_(ToUtf8(target.ngt) + "01"), writer_(OutputPath(ws, ToPath(name_))) {
    CheckOutputName(name_);
    writer_.RawLine(AsBytes(kHeader));
  }

  void Add(std::string_view karte, std::string_view name, std::u16string_view digits) {
    line_.clear();
    line_.append(karte).append(",").append(name).append(",").append(day_).append(",").append(ToUtf8(digits));
    writer_.RawLine(line_);
  }

  ToolRun Commit() {
    writer_.Commit();
    return ToolRun::Wrote(name_);
  }

 private:
  std::u16string name_;
  std::string day_;  // the target month's first day, YYYYMMDD
  Cp932LineWriter writer_;
  std::string line_;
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
// An item of a split line without its surrounding blanks.
template <class Str>
auto Trimmed(const Str& item) {
  return TrimItem(std::basic_string_view<typename Str::value_type>(item));
}

// The items of a split line, kept between lines: a CP932 input's in their own bytes, those of an input
// in another encoding as text.
struct SplitItems {
  std::vector<std::string> raw;
  std::vector<std::u16string> text;
  std::vector<std::string>& For(std::string_view) { return raw; }
  std::vector<std::u16string>& For(std::u16string_view) { return text; }
};

// Every line after the first that is not blank, split at `delimiter`, with `minItems` items at
// least, is handed to `add` with the output as it is read; the output is committed at the end.
template <class Add>
ToolRun ConvertLines(Output& output, TextLineReader& input, char delimiter, bool strict, size_t minItems,
                     const Add& add) {
  bool first = true;
  SplitItems split;
  while (input.Next([&](auto line) {
    using Ch = typename decltype(line)::value_type;
    if (std::exchange(first, false) || IsBlank(line)) return;
    auto& items = split.For(line);
    SplitDelimited<Ch>(line, Ch(delimiter), strict, items);
    if (items.size() < minItems) return;
    add(output, items);
  })) {
  }
  return output.Commit();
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

KarteDefinitions::KarteDefinitions(const std::filesystem::path& file) {
  TextLineReader lines(file);
  while (lines.Next([this](auto line) {
    size_t comma = line.find(',');
    if (comma == line.npos) return;
    karteOf_[AsText(line.substr(comma + 1))] = AsBytes(line.substr(0, comma));
  })) {
  }
}

std::string KarteDefinitions::GetKarte(std::u16string_view pstDtsbt) const {
  auto it = karteOf_.find(std::u16string(pstDtsbt));
  return it == karteOf_.end() ? std::string() : it->second;
}

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& pstFile) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!InputExists(pstFile.Path(), InputKind::File)) return ToolRun::Warning(kNoOutputFile);

  TextLineReader input(pstFile.Path());
  Output output(ws, *target);
  // Split at commas only, so that a name with a half-width space inside stays one item and the postal
  // code stays in its column; each item then loses its surrounding blanks.
  return ConvertLines(output, input, ',', true, kCsvItems, [](Output& output, const auto& items) {
    output.Add(CsvKarte(AsText(Trimmed(items[1]))), AsBytes(Trimmed(items[2])), PostDigits(AsText(Trimmed(items[12]))));
  });
}

ToolRun Cnv2(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& pstFile,
             const PathBox& pstFile2) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!InputExists(pstFile.Path(), InputKind::File)) return ToolRun::Warning(kNoIntermediateFile);
  if (!InputExists(pstFile2.Path(), InputKind::File)) return ToolRun::Warning(kNoDefinitionFile);

  TextLineReader input(pstFile.Path());
  // The whole mapping first: any input line may name any data id.
  const KarteDefinitions definitions(pstFile2.Path());
  Output output(ws, *target);
  return ConvertLines(output, input, '\t', true, kTsvItems, [&](Output& output, const auto& items) {
    output.Add(definitions.GetKarte(AsText(items[0])), AsBytes(items[1]), PostDigits(AsText(items[5])));
  });
}

Choice<ChosenInput> ChooseInput(const PathBox& chosen) {
  // The kind is the first line's: nothing after it is read.
  std::vector<std::u16string> lines;
  if (!chosen.Text().empty()) lines = ReadLeadingLinesByBom(chosen.Path(), 1);
  if (lines.empty()) return Choice<ChosenInput>::Refused(kNotOutputFile);
  ChosenInput choice;
  switch (GetTextFileFormat(lines[0])) {
    case 1:
      choice.kind = kCsvKind;
      break;
    case 2:
      choice.kind = kTsvKind;
      break;
    default:
      break;
  }
  choice.path = chosen.Text();
  return Choice<ChosenInput>::Chosen(std::move(choice));
}

Execution Execute(const Workspace& ws, const Form& form) {
  Execution execution;
  std::u16string kind = Trim(form.kind);
  // A path typed or edited after the last choice is recognised as a choice would be, so that the
  // kind held never speaks for another file. A path naming no file is left to the missing-file
  // warnings of the conversions.
  if (form.input.Text() != form.recognised && InputExists(form.input.Path(), InputKind::File)) {
    RequireReadableTwice(form.input.Path());  // for its kind, then by the conversion
    Choice<ChosenInput> choice = ChooseInput(form.input);
    if (choice.refused()) {
      execution.run = ToolRun::Warning(choice.warning());
      execution.ran = true;
      return execution;
    }
    execution.recognised = *choice;
    kind = choice->kind;
  }
  if (kind == kCsvKind) {
    execution.run = Cnv(ws, form.year, form.month, form.input);
  } else if (kind == kTsvKind) {
    execution.run = form.definitions.Blank() ? ToolRun::Warning(kChooseDefinitions)
                                             : Cnv2(ws, form.year, form.month, form.input, form.definitions);
  } else {
    // Nothing to convert: no input named, a file of neither kind, or a path naming no file.
    execution.run = ToolRun::Warning(form.input.Blank()                                ? kNoFileChosen
                                     : InputExists(form.input.Path(), InputKind::File) ? kNotOutputFile
                                                                                       : kNoOutputFile);
    return execution;
  }
  execution.ran = true;
  execution.kind = kind;
  return execution;
}

}  // namespace tolvik::lists::postcode
