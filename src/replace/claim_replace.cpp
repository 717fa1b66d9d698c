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

// The run's account of the records written and of the receipts.
constexpr char16_t kReceiptsFact[] = u"レセプト";
constexpr char16_t kExchangedFact[] = u"カルテ番号を置き換えたレセプト";

// Field 13 with its trimmed number exchanged, the blanks around it kept, into `exchanged`; false
// without a number or without a definition, when the number joins `unmapped`.
bool ExchangeCarte(std::string_view field, const DefinitionTable& table, std::string& scratch, std::string& exchanged,
                   FirstMetList& unmapped) {
  const std::string_view number = TrimBytes(field);
  if (number.empty()) return false;
  const auto k = table.Find(number, TextEncoding::Cp932);
  if (!k) {
    unmapped.Add(number, TextEncoding::Cp932);
    return false;
  }
  const size_t lead = static_cast<size_t>(number.data() - field.data());
  exchanged.assign(field.substr(0, lead));
  exchanged.append(table.NewNumberCp932(*k, scratch));
  exchanged.append(field.substr(lead + number.size()));
  return true;
}

}  // namespace

std::u16string ClaimOutputName(std::u16string_view inputName, std::u16string_view outputSuffix) {
  if (inputName.find(kUke) != std::u16string_view::npos) return ReplaceAll(inputName, kUke, outputSuffix);
  std::u16string_view insert = outputSuffix.substr(0, outputSuffix.size() - kUke.size());
  return InsertBeforeExtension(inputName, insert);
}

ToolRun Cnv2(const Workspace& ws, const std::filesystem::path& claimFile, ClaimKind side,
             const DefinitionTable& table) {
  if (!InputExists(claimFile, InputKind::FileOrFolder)) return ToolRun::Warning(kFileMissing);
  const std::u16string inputName = FromPath(claimFile.filename());
  // The output is named after the last IR record that sets the suffix. It is created with the first
  // record, which is the IR record in a claim file, under the name the suffix then gives, and renamed
  // at the end should a later IR record change it (the final name's own refusal is then the one
  // reported).
  std::u16string_view outputSuffix = u"R.UKE";
  std::optional<Cp932LineWriter> output;
  ClaimReader reader(claimFile);
  std::string scratch, fieldScratch, exchanged, line;
  uint64_t written = 0, receipts = 0, exchangedNumbers = 0;
  FirstMetList unmapped(KeyCase::IgnoreAscii);  // as the definitions are looked up
  while (reader.Next()) {
    // Every record is written back by comma-text joining, whatever its identifier.
    const RecordId id = reader.id();
    CommaRecord& fields = reader.Fields(id == RecordId::IR ? 2 : id == RecordId::RE ? kCarteField + 1 : 1);
    if (id == RecordId::IR) {
      const std::string_view kind = fields.Field(1, fieldScratch);
      if (kind == "1") outputSuffix = u"_1R.UKE";
      if (kind == "2") outputSuffix = u"_2R.UKE";
    } else if (id == RecordId::RE) {
      ++receipts;
      if (ExchangeCarte(fields.Field(kCarteField, fieldScratch), table, scratch, exchanged, unmapped)) {
        fields.Set(kCarteField, exchanged);
        ++exchangedNumbers;
      }
    }
    if (!output) output.emplace(OutputPath(ws, ToPath(ClaimOutputName(inputName, outputSuffix))));
    line.clear();
    fields.AppendCommaText(line);
    output->RawLine(line);
    ++written;
  }
  if (!output) return ToolRun::Warning(side == ClaimKind::Shaho ? kNotShahoFile : kNotKokuhoFile);
  std::u16string name = ClaimOutputName(inputName, outputSuffix);
  output->CommitAs(OutputPath(ws, ToPath(name)));
  ToolRun run = ToolRun::Wrote(std::move(name));
  run.account = {CountFact(kDefinitionsFact, table.size()), CountFact(kLinesWrittenFact, written),
                 CountFact(kReceiptsFact, receipts), CountFact(kExchangedFact, exchangedNumbers),
                 ListFact(kUnmappedFact, unmapped.Items())};
  return run;
}

}  // namespace tolvik::replace
