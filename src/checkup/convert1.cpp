#include "checkup/convert1.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <unordered_set>
#include <vector>

#include "checkup/carte.h"
#include "checkup/ff_text.h"
#include "checkup/number_format.h"
#include "core/comma.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/output_name.h"
#include "core/text.h"
#include "core/utf.h"
#include "core/wrt_set.h"

namespace tolvik::checkup {

namespace {

constexpr size_t kMinFields = 53;  // the uric-acid field 52 is the last one read

std::u16string Text(std::string_view bytes) {
  std::u16string out;
  DecodeInto(bytes, out);
  return out;
}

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
    std::u16string t = Text(TrimBytes(field));
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return TruncText(n);
  }

  // 体重: the number with one decimal; the same empty cases as the height.
  std::u16string Weight(std::string_view field) const {
    std::u16string t = Text(TrimBytes(field));
    double n = ParseNumber(t).value_or(0);
    if (n == 0 || ParseInt32(t).value_or(0) > 300) return {};
    return FormatOneDecimal(n);
  }

  // HbA1c and uric acid: "99.9" means no value; a value without a decimal point gets one, and one
  // that is no number stops the conversion.
  std::u16string OneDecimal(std::string_view field) const {
    std::u16string t = Text(TrimBytes(field));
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
    std::u16string t = Text(TrimBytes(field));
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

// The key under which a carte number counts as already written: letter case is ignored for every
// letter that has case, the full-width ones included, not only for ASCII.
std::u16string CaseKey(std::u16string_view text) {
  std::u16string key;
  key.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    c = u_toupper(c);
    char16_t units[2];
    size_t n = 0;
    U16_APPEND_UNSAFE(units, n, c);
    key.append(units, n);
  }
  return key;
}

std::u16string OutputName(std::string_view mstNgt) {
  std::u16string name = Text(mstNgt) + kCarteSuffix;
  CheckOutputName(name);
  return name;
}

}  // namespace

std::optional<std::u16string> CheckChosenFfFile(const std::filesystem::path& file) {
  if (ReadLeadingLines(file, 1).empty()) return kNotFfFile;
  return std::nullopt;
}

ToolRun CreateCarteCsv(const Workspace& ws, std::u16string_view edit1) {
  const std::filesystem::path file = ToPath(edit1);
  std::error_code ec;
  if (edit1.empty() || !std::filesystem::is_regular_file(file, ec)) return ToolRun::Warning(kFileMissing);
  const std::vector<std::string> lines = LoadCp932Lines(file);
  if (lines.empty()) return ToolRun::Warning(kNotFfFile);

  std::vector<std::string> out{EncodeCp932(kCarteCsvHeader)};
  std::unordered_set<std::u16string> written;  // trimmed carte numbers, letter case ignored
  std::string mstNgt;
  std::vector<std::string_view> parts;
  std::vector<std::string> f;
  for (size_t lineNo = 1; lineNo <= lines.size(); ++lineNo) {
    // Fields are cut at TABs only, so a comma in a name cannot shift the measurements; quotes go.
    SplitTabs(lines[lineNo - 1], parts);
    if (parts.size() < kMinFields || parts[0].empty()) continue;
    f.clear();
    for (auto p : parts) f.push_back(Unquoted(p));
    if (f[0].empty()) continue;
    if (mstNgt.empty() && lineNo > 1) mstNgt = f[3];
    if (lineNo == 1) continue;
    if (!written.insert(CaseKey(Text(TrimBytes(f[0])))).second) continue;

    RowBuilder rule(file, lineNo);
    std::string row;
    const std::u16string carte = Text(f[0]);
    Put(row, f[0], carte, GetCarte(carte));
    row += ',' + f[1] + ',' + mstNgt + "01,";
    std::string_view postal = TrimBytes(f[5]);
    if (Text(postal).size() == 7) row.append(postal);
    auto trimmedUnless999 = [](std::string_view field) {
      std::string_view t = TrimBytes(field);
      return t == "999" ? std::string_view() : t;
    };
    // A rule that leaves the trimmed text as it was writes the trimmed field's own bytes.
    auto add = [&row](std::string_view field, const std::u16string& value) {
      row.push_back(',');
      const std::string_view t = TrimBytes(field);
      Put(row, t, Text(t), value);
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
    out.push_back(std::move(row));
  }
  // A file that gives no row (a CSV, a claim file, another export) is not an FF file: a header-only
  // "_carte.csv" reported as created would pass for a conversion.
  if (out.size() == 1) return ToolRun::Warning(kNotFfFile);
  std::u16string name = OutputName(mstNgt);
  WrtSet(ws, ToPath(name), out);
  return ToolRun::Wrote(name);
}

ToolRun ExportPlainCsv(const Workspace& ws, std::u16string_view edit1) {
  const std::vector<std::string> lines = LoadCp932Lines(ToPath(edit1));
  std::vector<std::string> out;
  std::string mstNgt;
  bool haveNgt = false;
  std::vector<std::string> fields;
  for (size_t i = 0; i < lines.size(); ++i) {
    SplitDelimited<char>(lines[i], ',', false, fields);
    // A blank line has no first field at all; it is skipped like an empty one.
    if (fields.empty() || fields[0].empty()) continue;
    if (!haveNgt && i > 0) {
      haveNgt = true;
      if (fields.size() > 3) mstNgt = fields[3];
    }
    out.push_back(JoinBytes(fields, ','));
  }
  ToolRun run;
  run.delivery = ToolRun::Delivery::Silent;
  if (out.empty()) return run;
  run.gstFile1 = OutputName(mstNgt);
  WrtSet(ws, ToPath(run.gstFile1), out);
  return run;
}

}  // namespace tolvik::checkup
