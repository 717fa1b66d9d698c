#include "checkup/convert1.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "checkup/number_format.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/records/carte.h"
#include "core/records/comma.h"
#include "core/records/compact_key_index.h"
#include "core/records/split.h"
#include "core/run/messages.h"
#include "core/run/workspace.h"
#include "core/text/case_map.h"
#include "core/text/cp932.h"
#include "core/text/encoding.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

namespace {

constexpr size_t kMinFields = 53;  // the uric-acid field 52 is the last one read

// The run's account: the rows written, one a patient, and the lines after the first left out, by
// the rule that left them out.
constexpr char16_t kShortLineRule[] = u"項目が53未満";
constexpr char16_t kNoCarteRule[] = u"カルテ番号が空";
constexpr char16_t kDuplicateRule[] = u"カルテ番号の重複";

// The fields a row is built from; every other field of the line is left as it is.
enum Field : size_t {
  kCarte = 0,
  kName = 1,
  kYearMonth = 3,
  kPostal = 5,
  kHeight = 6,
  kWeight = 7,
  kHba1c = 22,
  kSystolic = 31,
  kDiastolic = 32,
  kLdl = 37,
  kUricAcid = 52,
};
constexpr size_t kFieldsRead[] = {kCarte, kName,     kYearMonth, kPostal, kHeight,  kWeight,
                                  kHba1c, kSystolic, kDiastolic, kLdl,    kUricAcid};

// A qualifying line's fields as the converter reads them: cut at TABs, their double quotes dropped.
// A field is a view of the line, or of its own scratch when it held a quote.
class LineFields {
 public:
  // False when the line has fewer than kMinFields fields.
  bool Read(std::string_view line) {
    SplitTabs(line, parts_, kMinFields);
    if (parts_.size() < kMinFields) return false;
    if (line.find('"') != std::string_view::npos) {
      for (size_t k = 0; k < std::size(kFieldsRead); ++k) {
        std::string& field = unquoted_[k];
        field.clear();
        for (char c : parts_[kFieldsRead[k]])
          if (c != '"') field.push_back(c);
        parts_[kFieldsRead[k]] = field;
      }
    }
    return true;
  }
  std::string_view operator[](Field field) const { return parts_[field]; }

 private:
  std::vector<std::string_view> parts_;
  std::string unquoted_[std::size(kFieldsRead)];
};

// What a rule makes of a trimmed field: its text as it was (nullopt), or another value.
using RuleValue = std::optional<std::u16string>;

// The value of a rule: the trimmed field's own bytes when the rule left its text as it was. A value
// that is ASCII is equal to the text of the bytes only when it is equal to the bytes.
void Put(std::string& row, std::string_view trimmed, const RuleValue& value) {
  const bool same = !value || (value->size() == trimmed.size() &&
                               std::equal(value->begin(), value->end(), trimmed.begin(),
                                          [](char16_t v, char b) { return v == static_cast<unsigned char>(b); }));
  if (same)
    row.append(trimmed);
  else
    AppendCp932(*value, row);
}

// The eleven values of a data row, each by its column's rule. A rule reads the field's bytes: the
// numbers are ASCII, and a field with other characters is no number.
class RowBuilder {
 public:
  explicit RowBuilder(const std::filesystem::path& file) : file_(file) {}

  // Appends the row of line `lineNo` dated by the year-month `yearMonth` to `row`; throws Error for a
  // lab value that must be a number and is none.
  void Build(const LineFields& f, size_t lineNo, std::string_view yearMonth, std::string& row) {
    lineNo_ = lineNo;
    row.clear();
    row.append(GetCarte(f[kCarte], carte_));
    row += ',';
    row.append(f[kName]);
    row += ',';
    row.append(yearMonth);
    row += "01,";
    std::string_view postal = TrimBytes(f[kPostal]);
    if ((IsAscii(postal) ? postal.size() : DecodeCp932(postal).size()) == 7) row.append(postal);
    Add(row, f[kHeight], Height(TrimBytes(f[kHeight])));
    Add(row, f[kWeight], Weight(TrimBytes(f[kWeight])));
    row += ',';
    row.append(Unless999(f[kSystolic]));
    row += ',';
    row.append(Unless999(f[kDiastolic]));
    Add(row, f[kHba1c], OneDecimal(TrimBytes(f[kHba1c])));
    Add(row, f[kLdl], Ldl(TrimBytes(f[kLdl])));
    Add(row, f[kUricAcid], OneDecimal(TrimBytes(f[kUricAcid])));
  }

 private:
  static void Add(std::string& row, std::string_view field, const RuleValue& value) {
    row.push_back(',');
    Put(row, TrimBytes(field), value);
  }

  static std::string_view Unless999(std::string_view field) {
    std::string_view t = TrimBytes(field);
    return t == "999" ? std::string_view() : t;
  }

  // 身長: the number truncated; empty for 0, for text that is no number and for a whole number above 300.
  static std::u16string Height(std::string_view t) {
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return TruncText(n);
  }

  // 体重: the number with one decimal; the same empty cases as the height.
  static std::u16string Weight(std::string_view t) {
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return FormatOneDecimal(n, t);
  }

  // HbA1c and uric acid: "99.9" means no value; a value without a decimal point gets one, and one
  // that is no number stops the conversion.
  RuleValue OneDecimal(std::string_view t) const {
    if (t == "99.9") return u"";
    if (t.empty() || t.find('.') != std::string_view::npos) return std::nullopt;
    auto n = ParseNumber(t);
    if (!n)
      throw Error(u"数値に変換できません：" + DecodeCp932(t) + u"（" + FromPath(file_) + u" " +
                  IntText(static_cast<int64_t>(lineNo_)) + u"行目）");
    return FormatOneDecimal(*n, t);
  }

  // LDL: "999" means no value; a value with a decimal point is truncated.
  static RuleValue Ldl(std::string_view t) {
    if (t == "999") return u"";
    if (!t.empty() && t.find('.') != std::string_view::npos) return TruncText(ParseNumber(t).value_or(0));
    return std::nullopt;
  }

  const std::filesystem::path& file_;
  size_t lineNo_ = 0;
  std::string carte_;
};

// The key under which a carte number counts as already written: its text with every letter that has
// case in capitals, the full-width ones too, not only ASCII, in UTF-8, so that two texts share a key
// only when they are equal (two CP932 spellings of one character are one key).
void CaseKey(std::string_view trimmed, std::string& key) {
  if (std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    key.clear();
    for (char c : trimmed) key.push_back(AsciiUpper(c));  // ASCII is its own UTF-8
    return;
  }
  std::u16string text = DecodeCp932(trimmed);
  ToUpperCase(text);
  key = ToUtf8(text);
}

std::u16string CarteCsvName(std::string_view yearMonth) {
  return DecodeCp932(yearMonth) + kCarteSuffix;
}

std::u16string OutputName(std::string_view yearMonth) {
  std::u16string name = CarteCsvName(yearMonth);
  CheckOutputName(name);
  return name;
}

// A failure in converting a line used to come after the whole file had been read: a part of the
// file that cannot be read is reported first, as then.
[[noreturn]] void FailAfterReading(TextLineReader& reader) {
  std::string_view rest;
  while (reader.NextBytes(rest)) {
  }
  throw;
}

}  // namespace

std::optional<std::u16string> CheckChosenFfFile(const std::filesystem::path& file) {
  if (ReadLeadingLinesByBom(file, 1).empty()) return kNotFfFile;
  return std::nullopt;
}

ToolRun CreateCarteCsv(const Workspace& ws, const PathBox& ffFile) {
  const std::filesystem::path file = ffFile.Path();
  if (!InputExists(file, InputKind::File)) return ToolRun::Warning(kFileMissing);
  TextLineReader reader(file);

  // The output is begun with the first row, under the name the year-month gives at that point; a
  // later line may still set the year-month when the first rows had none, so the name is final only
  // at the end. A name that is refused begins nothing: the run ends with its error once every line
  // has been checked.
  std::optional<Cp932LineWriter> out;
  std::u16string begunAs;
  bool nameRefused = false;
  size_t rows = 0;

  CompactKeyIndex written;  // trimmed carte numbers, letter case ignored
  std::string key;
  std::string yearMonth;
  LineFields f;
  RowBuilder builder(file);
  std::string row;
  std::string_view line;
  uint64_t shortLines = 0, noCarte = 0, duplicates = 0;
  for (size_t lineNo = 1; reader.NextAsCp932(line); ++lineNo) {
    // Fields are cut at TABs only, so a comma in a name cannot shift the measurements; quotes go.
    if (!f.Read(line)) {
      if (lineNo > 1) ++shortLines;
      continue;
    }
    if (f[kCarte].empty()) {
      if (lineNo > 1) ++noCarte;
      continue;
    }
    if (yearMonth.empty() && lineNo > 1) yearMonth = f[kYearMonth];
    if (lineNo == 1) continue;
    CaseKey(TrimBytes(f[kCarte]), key);
    if (!written.Insert(key).added) {
      ++duplicates;
      continue;
    }

    try {
      builder.Build(f, lineNo, yearMonth, row);
    } catch (const Error&) {
      FailAfterReading(reader);
    }

    if (!out && !nameRefused) {
      begunAs = CarteCsvName(yearMonth);
      if (IsPlainFileName(begunAs)) {
        out.emplace(OutputPath(ws, ToPath(begunAs)));
        out->RawLine(EncodeCp932(kCarteCsvHeader));
      } else {
        nameRefused = true;
      }
    }
    if (out) out->RawLine(row);
    ++rows;
  }
  // A file that gives no row (a CSV, a claim file, another export) is not an FF file: a header-only
  // "_carte.csv" reported as created would pass for a conversion.
  if (rows == 0) return ToolRun::Warning(kNotFfFile);
  std::u16string name = OutputName(yearMonth);
  out->CommitAs(OutputPath(ws, ToPath(name)));
  ToolRun run = ToolRun::Wrote(name);
  run.account = {CountFact(kPatientsWrittenFact, rows), LeftOutFact(kShortLineRule, shortLines),
                 LeftOutFact(kNoCarteRule, noCarte), LeftOutFact(kDuplicateRule, duplicates)};
  return run;
}

ToolRun ExportPlainCsv(const Workspace& ws, const PathBox& ffFile) {
  TextLineReader reader(ffFile.Path());

  // The name comes from the first kept line after line 1; line 1's own output waits for it.
  std::optional<Cp932LineWriter> out;
  std::optional<std::string> waiting;
  std::string yearMonth;
  bool haveNgt = false;
  std::string joined, scratch, field3;
  std::string_view line;
  for (size_t i = 0; reader.NextAsCp932(line); ++i) {
    // Comma-text splitting, joined again by commas: item by item into `joined`.
    DelimitedItems<char> items(line, ',', false);
    std::string_view item;
    size_t count = 0;
    bool firstEmpty = true;
    joined.clear();
    field3.clear();
    while (items.Next(item, scratch)) {
      if (count == 0) firstEmpty = item.empty();
      if (count == 3) field3.assign(item);
      if (count > 0) joined.push_back(',');
      joined.append(item);
      ++count;
    }
    // A blank line has no first field at all; it is skipped like an empty one.
    if (count == 0 || firstEmpty) continue;
    if (!haveNgt && i > 0) {
      haveNgt = true;
      if (count > 3) yearMonth = field3;
      // A refused name begins nothing; the run ends with its error after the last line.
      const std::u16string name = CarteCsvName(yearMonth);
      if (IsPlainFileName(name)) {
        out.emplace(OutputPath(ws, ToPath(name)));
        if (waiting) out->RawLine(*waiting);
      }
      waiting.reset();
    }
    if (!haveNgt)
      waiting = joined;
    else if (out)
      out->RawLine(joined);
  }
  if (!haveNgt && !waiting) return {ToolRun::Quiet{}};
  ToolRun::Quiet written{OutputName(yearMonth)};
  if (!haveNgt) {
    out.emplace(OutputPath(ws, ToPath(written.output)));
    out->RawLine(*waiting);
  }
  out->Commit();
  return {std::move(written)};
}

}  // namespace tolvik::checkup
