#include "lists/postcode.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/records/comma.h"
#include "core/records/split.h"
#include "core/run/workspace.h"
#include "core/text/cp932.h"
#include "core/text/cp932_data.h"
#include "core/text/encoding.h"
#include "core/text/text.h"
#include "core/text/utf.h"
#include "lists/target_month.h"

namespace tolvik::lists::postcode {

namespace {

constexpr size_t kCsvItems = 13;
constexpr size_t kTsvItems = 6;

// The run's account: the lines written (one a patient), those after the first with too few items,
// the patients without postal digits, and for a TSV input the data ids that gave no patient number.
constexpr char16_t kNoPostalFact[] = u"郵便番号のない患者";
constexpr char16_t kNoKarteFact[] = u"患者番号のないデータ識別番号";

// The output as it is written: the header, then one line per converted input line. It is made once
// the run can no longer end in a warning, so a refused run leaves the output folder untouched.
class Output {
 public:
  Output(const Workspace& ws, const TargetMonth& target)
      : name_(target.yearMonth + kOutputSuffix),
        day_(ToUtf8(target.yearMonth) + "01"),
        writer_(OutputPath(ws, ToPath(name_))) {
    CheckOutputName(name_);
    writer_.RawLine(EncodeCp932(kHeader));
  }

  // The patient number and the name in CP932, the postal code's digits.
  void Add(std::string_view karte, std::string_view name, std::string_view postDigits) {
    line_.clear();
    line_.append(karte).append(",").append(name).append(",").append(day_).append(",").append(postDigits);
    writer_.RawLine(line_);
    ++written_;
    if (postDigits.empty()) ++noPostal_;
  }

  // `shortLines`: the lines left out for having fewer than `items` items.
  ToolRun Commit(uint64_t shortLines, size_t items) {
    writer_.Commit();
    ToolRun run = ToolRun::Wrote(name_);
    run.account = {CountFact(kPatientsWrittenFact, written_),
                   LeftOutFact(u"項目が" + IntText(static_cast<int64_t>(items)) + u"未満", shortLines),
                   CountFact(kNoPostalFact, noPostal_)};
    return run;
  }

 private:
  std::u16string name_;
  std::string day_;  // the target month's first day, YYYYMMDD
  Cp932LineWriter writer_;
  std::string line_;
  uint64_t written_ = 0;
  uint64_t noPostal_ = 0;
};

// An item without its surrounding blanks.
std::string_view Trimmed(std::string_view bytes) {
  return TrimBytes(bytes);
}
std::u16string_view Trimmed(std::u16string_view text) {
  return TrimView(text);
}

// An item of a line as the output holds it: CP932 bytes as they stand, text encoded.
std::string_view AsCp932(std::string_view bytes, std::string&) {
  return bytes;
}
std::string_view AsCp932(std::u16string_view text, std::string& scratch) {
  scratch = EncodeCp932(text);
  return scratch;
}

// The CSV patient number: a signed 64-bit decimal integer without leading zeros, 0 when it is not one.
template <class Ch>
std::string_view CsvKarte(std::basic_string_view<Ch> item, std::string& scratch) {
  scratch = std::to_string(ParseInt64(Trimmed(item)).value_or(0));
  return scratch;
}

// The digits of a postal code (PostDigits) as ASCII bytes; ASCII bytes need no decoding.
std::string_view PostalDigits(std::u16string_view text, std::string& scratch) {
  scratch.clear();
  for (char16_t c : PostDigits(text)) scratch.push_back(static_cast<char>(c));
  return scratch;
}
// On CP932 bytes: an ASCII digit, or the pair 82 4F to 82 58 (a full-width digit); every other
// character is passed over as the decoder reads it (a lead byte takes a trail byte with it).
std::string_view PostalDigits(std::string_view bytes, std::string& scratch) {
  scratch.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= '0' && b <= '9') {
      scratch.push_back(static_cast<char>(b));
    } else if (cp932_data::IsLeadByte(b) && i + 1 < bytes.size() &&
               cp932_data::IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
      const auto trail = static_cast<unsigned char>(bytes[++i]);
      if (b == 0x82 && trail >= 0x4F && trail <= 0x58) scratch.push_back(static_cast<char>('0' + (trail - 0x4F)));
    }
  }
  return scratch;
}

// Splits the items of a line (delimited splitting) up to the last one the conversion reads, each a
// view of the line or of its own scratch. False when the line has fewer than `count` items.
template <class Ch>
class LineItems {
 public:
  bool Split(std::basic_string_view<Ch> line, Ch delimiter, size_t count) {
    if constexpr (sizeof(Ch) == 1) {
      // Without a double quote, strict delimited splitting cuts at every delimiter.
      if (line.find('"') == line.npos) {
        SplitAt(line, delimiter, items_, count);
        return items_.size() >= count;
      }
    }
    DelimitedItems<Ch> items(line, delimiter, true);
    scratch_.resize(count);
    items_.resize(count);
    for (size_t k = 0; k < count; ++k)
      if (!items.Next(items_[k], scratch_[k])) return false;
    return true;
  }
  std::basic_string_view<Ch> operator[](size_t k) const { return items_[k]; }

 private:
  std::vector<std::basic_string_view<Ch>> items_;
  std::vector<std::basic_string<Ch>> scratch_;
};

bool Blank(std::string_view line) {
  return TrimBytes(line).empty();
}
bool Blank(std::u16string_view line) {
  return TrimView(line).empty();
}

// Every line after the first that is not blank, with `count` items at least, is handed to `add` with
// its items and the output as it is read; the output is committed at the end.
template <class Add>
ToolRun ConvertLines(Output& output, TextLineReader& input, char delimiter, size_t count, const Add& add) {
  bool first = true;
  LineItems<char> bytes;
  LineItems<char16_t> text;
  uint64_t shortLines = 0;
  while (input.Next([&](auto line) {
    using Ch = typename decltype(line)::value_type;
    if (std::exchange(first, false) || Blank(line)) return;
    if constexpr (sizeof(Ch) == 1) {
      if (bytes.Split(line, delimiter, count))
        add(output, bytes);
      else
        ++shortLines;
    } else {
      if (text.Split(line, static_cast<char16_t>(delimiter), count))
        add(output, text);
      else
        ++shortLines;
    }
  })) {
  }
  return output.Commit(shortLines, count);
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

std::u16string PostDigits(std::u16string_view postalCode) {
  std::u16string digits;
  for (char16_t c : postalCode) {
    if (c >= u'0' && c <= u'9') digits.push_back(c);
    if (c >= u'\uFF10' && c <= u'\uFF19') digits.push_back(static_cast<char16_t>(u'0' + (c - u'\uFF10')));
  }
  return digits;
}

KarteDefinitions::KarteDefinitions(const std::filesystem::path& file) {
  TextLineReader lines(file);
  std::string key, number;
  while (lines.Next([&](auto line) {
    using Ch = typename decltype(line)::value_type;
    size_t comma = line.find(Ch(','));
    if (comma == line.npos) return;
    const auto id = line.substr(comma + 1);
    const std::string_view karte = AsCp932(line.substr(0, comma), number);
    CompactKeyIndex::Entry entry;
    if constexpr (sizeof(Ch) == 1)
      entry = ids_.Insert(TextKey(id, TextEncoding::Cp932, key), karte);
    else
      entry = ids_.Insert(TextKey(id, key), karte);
    if (!entry.added && ids_.Value(entry.index) != karte) ids_.SetValue(entry.index, karte);
  })) {
  }
}

std::string_view KarteDefinitions::GetKarte(std::u16string_view dataId) const {
  std::string key;
  const auto k = ids_.Find(TextKey(dataId, key));
  return k ? ids_.Value(*k) : std::string_view();
}

std::string_view KarteDefinitions::GetKarte(std::string_view dataId, TextEncoding encoding) const {
  std::string key;
  const auto k = ids_.Find(TextKey(dataId, encoding, key));
  return k ? ids_.Value(*k) : std::string_view();
}

ToolRun Cnv(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText,
            const PathBox& inputFile) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!InputExists(inputFile.Path(), InputKind::File)) return ToolRun::Warning(kNoOutputFile);

  TextLineReader input(inputFile.Path());
  Output output(ws, *target);
  // Split at commas only, so that a name with a half-width space inside stays one item and the postal
  // code stays in its column; each item then loses its surrounding blanks.
  std::string karte, name, digits;
  return ConvertLines(output, input, ',', kCsvItems, [&](Output& output, const auto& items) {
    output.Add(CsvKarte(items[1], karte), AsCp932(Trimmed(items[2]), name), PostalDigits(Trimmed(items[12]), digits));
  });
}

ToolRun Cnv2(const Workspace& ws, std::u16string_view yearText, std::u16string_view monthText, const PathBox& inputFile,
             const PathBox& definitionFile) {
  auto target = CheckTargetMonth(yearText, monthText);
  if (!target) return ToolRun::Warning(kBadTargetMonth);
  if (!InputExists(inputFile.Path(), InputKind::File)) return ToolRun::Warning(kNoIntermediateFile);
  if (!InputExists(definitionFile.Path(), InputKind::File)) return ToolRun::Warning(kNoDefinitionFile);

  TextLineReader input(inputFile.Path());
  // The whole mapping first: any input line may name any data id.
  const KarteDefinitions definitions(definitionFile.Path());
  Output output(ws, *target);
  std::string name, digits;
  FirstMetList noKarte;  // an empty data id names nothing to look for and is not listed
  ToolRun run = ConvertLines(output, input, '\t', kTsvItems, [&](Output& output, const auto& items) {
    std::string_view karte;
    if constexpr (std::is_same_v<std::decay_t<decltype(items)>, LineItems<char>>) {
      karte = definitions.GetKarte(items[0], TextEncoding::Cp932);
      if (karte.empty() && !items[0].empty()) noKarte.Add(items[0], TextEncoding::Cp932);
    } else {
      karte = definitions.GetKarte(items[0]);
      if (karte.empty() && !items[0].empty()) noKarte.Add(items[0]);
    }
    output.Add(karte, AsCp932(items[1], name), PostalDigits(items[5], digits));
  });
  run.account.push_back(ListFact(kNoKarteFact, noKarte.Items()));
  return run;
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
