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
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

namespace {

constexpr size_t kMinFields = 53;  // the uric-acid field 52 is the last one read

// A computed value: the bytes as read when the rule left the text as it was.
void Put(std::string& row, std::string_view raw, const std::u16string& read, const std::u16string& value) {
  if (value == read)
    row.append(raw);
  else
    AppendCp932(value, row);
}

class RowBuilder {
 public:
  RowBuilder(const std::filesystem::path& file, size_t lineNo) : file_(file), lineNo_(lineNo) {}

  // 身長: the number truncated; empty for 0, for text that is no number and for a whole number above 300.
  std::u16string Height(std::string_view field) const {
    std::u16string t = DecodeCp932(TrimBytes(field));
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return TruncText(n);
  }

  // 体重: the number with one decimal; the same empty cases as the height.
  std::u16string Weight(std::string_view field) const {
    std::u16string t = DecodeCp932(TrimBytes(field));
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return FormatOneDecimal(n);
  }

  // HbA1c and uric acid: "99.9" means no value; a value without a decimal point gets one, and one
  // that is no number stops the conversion.
  std::u16string OneDecimal(std::string_view field) const {
    std::u16string t = DecodeCp932(TrimBytes(field));
    if (t == u"99.9") return {};
    if (t.empty() || t.find(u'.') != std::u16string::npos) return t;
    auto n = ParseNumber(t);
    if (!n)
      throw Error(u"数値に変換できません：" + t + u"（" + FromPath(file_) + u" " +
                  IntText(static_cast<int64_t>(lineNo_)) + u"行目）");
    return FormatOneDecimal(*n);
  }

  // LDL: "999" means no value; a value with a decimal point is truncated.
  static std::u16string Ldl(std::string_view field) {
    std::u16string t = DecodeCp932(TrimBytes(field));
    if (t == u"999") return {};
    if (!t.empty() && t.find(u'.') != std::u16string::npos) return TruncText(ParseNumber(t).value_or(0));
    return t;
  }

 private:
  const std::filesystem::path& file_;
  size_t lineNo_;
};

std::string Unquoted(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field)
    if (c != '"') out.push_back(c);
  return out;
}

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

std::u16string CarteCsvName(std::string_view mstNgt) {
  return DecodeCp932(mstNgt) + kCarteSuffix;
}

std::u16string OutputName(std::string_view mstNgt) {
  std::u16string name = CarteCsvName(mstNgt);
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

ToolRun CreateCarteCsv(const Workspace& ws, const PathBox& edit1) {
  const std::filesystem::path file = edit1.Path();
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
  std::string mstNgt;
  std::vector<std::string_view> parts;
  std::vector<std::string> f;
  std::string row;
  std::string_view line;
  for (size_t lineNo = 1; reader.NextAsCp932(line); ++lineNo) {
    // Fields are cut at TABs only, so a comma in a name cannot shift the measurements; quotes go.
    SplitTabs(line, parts);
    if (parts.size() < kMinFields || parts[0].empty()) continue;
    f.clear();
    for (auto p : parts) f.push_back(Unquoted(p));
    if (f[0].empty()) continue;
    if (mstNgt.empty() && lineNo > 1) mstNgt = f[3];
    if (lineNo == 1) continue;
    CaseKey(TrimBytes(f[0]), key);
    if (!written.Insert(key).added) continue;

    try {
      RowBuilder rule(file, lineNo);
      row.clear();
      const std::u16string carte = DecodeCp932(f[0]);
      Put(row, f[0], carte, GetCarte(carte));
      row += ',' + f[1] + ',' + mstNgt + "01,";
      std::string_view postal = TrimBytes(f[5]);
      if (DecodeCp932(postal).size() == 7) row.append(postal);
      auto trimmedUnless999 = [](std::string_view field) {
        std::string_view t = TrimBytes(field);
        return t == "999" ? std::string_view() : t;
      };
      // A rule that leaves the trimmed text as it was writes the trimmed field's own bytes.
      auto add = [&row](std::string_view field, const std::u16string& value) {
        row.push_back(',');
        const std::string_view t = TrimBytes(field);
        Put(row, t, DecodeCp932(t), value);
      };
      add(f[6], rule.Height(f[6]));
      add(f[7], rule.Weight(f[7]));
      row += ',';
      row.append(trimmedUnless999(f[31]));
      row += ',';
      row.append(trimmedUnless999(f[32]));
      add(f[22], rule.OneDecimal(f[22]));
      add(f[37], RowBuilder::Ldl(f[37]));
      add(f[52], rule.OneDecimal(f[52]));
    } catch (const Error&) {
      FailAfterReading(reader);
    }

    if (!out && !nameRefused) {
      begunAs = CarteCsvName(mstNgt);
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
  std::u16string name = OutputName(mstNgt);
  out->CommitAs(OutputPath(ws, ToPath(name)));
  return ToolRun::Wrote(name);
}

ToolRun ExportPlainCsv(const Workspace& ws, const PathBox& edit1) {
  TextLineReader reader(edit1.Path());

  // The name comes from the first kept line after line 1; line 1's own output waits for it.
  std::optional<Cp932LineWriter> out;
  std::optional<std::string> waiting;
  std::string mstNgt;
  bool haveNgt = false;
  std::vector<std::string> fields;
  std::string_view line;
  for (size_t i = 0; reader.NextAsCp932(line); ++i) {
    SplitDelimited<char>(line, ',', false, fields);
    // A blank line has no first field at all; it is skipped like an empty one.
    if (fields.empty() || fields[0].empty()) continue;
    if (!haveNgt && i > 0) {
      haveNgt = true;
      if (fields.size() > 3) mstNgt = fields[3];
      // A refused name begins nothing; the run ends with its error after the last line.
      const std::u16string name = CarteCsvName(mstNgt);
      if (IsPlainFileName(name)) {
        out.emplace(OutputPath(ws, ToPath(name)));
        if (waiting) out->RawLine(*waiting);
      }
      waiting.reset();
    }
    if (!haveNgt)
      waiting = JoinAt(fields, ',');
    else if (out)
      out->RawLine(JoinAt(fields, ','));
  }
  if (!haveNgt && !waiting) return {ToolRun::Quiet{}};
  ToolRun::Quiet written{OutputName(mstNgt)};
  if (!haveNgt) {
    out.emplace(OutputPath(ws, ToPath(written.output)));
    out->RawLine(*waiting);
  }
  out->Commit();
  return {std::move(written)};
}

}  // namespace tolvik::checkup
