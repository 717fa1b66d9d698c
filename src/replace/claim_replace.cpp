#include "replace/claim_replace.h"

#include <vector>

#include "core/comma.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/utf.h"
#include "core/wrt_set.h"
#include "replace/file_check.h"

namespace tolvik::replace {

namespace {

constexpr std::u16string_view kUke = u".UKE";
constexpr size_t kCarteField = 13;

[[noreturn]] void ThrowShortRecord(std::u16string_view record, size_t lineNo, const std::filesystem::path& file) {
  throw Error(std::u16string(record) + u"レコードの項目が足りません（" + IntText(static_cast<int64_t>(lineNo)) +
              u"行目）：" + FromPath(file));
}

// Field 13 with its trimmed number exchanged, the blanks around it kept; unchanged without a definition.
void ExchangeCarte(std::string& field, const DefinitionTable& table, const DefinitionIndex& index) {
  std::string_view number = TrimBytes(field);
  if (number.empty()) return;
  long k = index.Find(DecodeCp932(number));
  if (k < 0) return;
  size_t lead = static_cast<size_t>(number.data() - field.data());
  field.replace(lead, number.size(), EncodeCp932(table.mlsList2[static_cast<size_t>(k)]));
}

}  // namespace

std::u16string ClaimOutputName(std::u16string_view inputName, std::u16string_view stKakuchosi) {
  if (inputName.find(kUke) != std::u16string_view::npos) return ReplaceAll(inputName, kUke, stKakuchosi);
  std::u16string_view insert = stKakuchosi.substr(0, stKakuchosi.size() - kUke.size());
  return InsertBeforeExtension(inputName, insert);
}

ToolRun Cnv2(const Workspace& ws, const std::filesystem::path& pstFile, ClaimSide side, const DefinitionTable& table) {
  if (!FileExists(pstFile)) return ToolRun::Warning(kFileMissing);
  const DefinitionIndex index(table);
  std::u16string_view stKakuchosi = u"R.UKE";
  std::vector<std::string> output;
  std::vector<std::string> fields;
  LineReader reader(pstFile);
  std::string raw;
  for (size_t lineNo = 1; reader.Next(raw); ++lineNo) {
    fields.clear();
    GetCommaTxt(std::string_view(raw), fields);
    if (fields[0] == "IR") {
      if (fields.size() < 2) ThrowShortRecord(u"IR", lineNo, pstFile);
      if (fields[1] == "1") stKakuchosi = u"_1R.UKE";
      if (fields[1] == "2") stKakuchosi = u"_2R.UKE";
    } else if (fields[0] == "RE") {
      if (fields.size() <= kCarteField) ThrowShortRecord(u"RE", lineNo, pstFile);
      ExchangeCarte(fields[kCarteField], table, index);
    }
    output.push_back(CommaText(fields));
  }
  if (output.empty()) return ToolRun::Warning(side == ClaimSide::Shaho ? kNotShahoFile : kNotKokuhoFile);
  std::u16string name = ClaimOutputName(FromPath(pstFile.filename()), stKakuchosi);
  WrtSet(ws, ToPath(name), output);
  return ToolRun::Wrote(std::move(name));
}

}  // namespace tolvik::replace
