#include "replace/claim_replace.h"

#include <optional>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/input_path.h"
#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/run/messages.h"
#include "core/run/workspace.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::replace {

namespace {

constexpr std::u16string_view kUke = u".UKE";
constexpr size_t kCarteField = 13;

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

ToolRun Cnv2(const Workspace& ws, const std::filesystem::path& pstFile, ClaimKind side, const DefinitionTable& table) {
  if (!InputExists(pstFile, InputKind::FileOrFolder)) return ToolRun::Warning(kFileMissing);
  const DefinitionIndex index(table);
  const std::u16string inputName = FromPath(pstFile.filename());
  // The output is named after the last IR record that sets the suffix. It is created with the first
  // record, which is the IR record in a claim file, under the name the suffix then gives, and renamed
  // at the end should a later IR record change it (the final name's own refusal is then the one
  // reported).
  std::u16string_view stKakuchosi = u"R.UKE";
  std::optional<Cp932LineWriter> output;
  ClaimReader reader(pstFile);
  while (reader.Next()) {
    // Every record is written back by comma-text joining, whatever its identifier.
    const RecordId id = reader.id();
    std::vector<std::string>& fields = reader.Fields(id == RecordId::IR ? 2 : id == RecordId::RE ? kCarteField + 1 : 1);
    if (id == RecordId::IR) {
      if (fields[1] == "1") stKakuchosi = u"_1R.UKE";
      if (fields[1] == "2") stKakuchosi = u"_2R.UKE";
    } else if (id == RecordId::RE) {
      ExchangeCarte(fields[kCarteField], table, index);
    }
    if (!output) output.emplace(OutputPath(ws, ToPath(ClaimOutputName(inputName, stKakuchosi))));
    output->RawLine(CommaText(fields));
  }
  if (!output) return ToolRun::Warning(side == ClaimKind::Shaho ? kNotShahoFile : kNotKokuhoFile);
  std::u16string name = ClaimOutputName(inputName, stKakuchosi);
  output->CommitAs(OutputPath(ws, ToPath(name)));
  return ToolRun::Wrote(std::move(name));
}

}  // namespace tolvik::replace
