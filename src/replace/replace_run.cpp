/*
 * Drives a replacement in two stages: the definition file fills the caller's table, then the
 * conversion of one export file or two claim files reads that table. Each outcome goes to the
 * callback as a ToolRun, and a definition warning is turned into one as well, so the caller
 * handles a single type.
 */
#include "replace/replace_run.h"

#include "core/text/text.h"
#include "replace/claim_replace.h"
#include "replace/export_replace.h"

namespace tolvik::replace {

void RunReplace(const Workspace& ws, const std::filesystem::path& definitionFile,
                const std::filesystem::path& inputFile, DefinitionTable& table, const StepReporter& report) {
  if (auto warning = CsvSet(definitionFile, table)) {
    report(ToolRun::Warning(std::move(*warning)));
    return;
  }
  report(Cnv(ws, inputFile, table));
}

void RunReplace2(const Workspace& ws, const std::filesystem::path& definitionFile,
                 const std::filesystem::path& shahoFile, const std::filesystem::path& kokuhoFile,
                 DefinitionTable& table, const StepReporter& report) {
  if (auto warning = CsvSet2(definitionFile, table)) {
    report(ToolRun::Warning(std::move(*warning)));
    return;
  }
  report(Cnv2(ws, shahoFile, ClaimKind::Shaho, table));
  report(Cnv2(ws, kokuhoFile, ClaimKind::Kokuho, table));
}

std::optional<std::u16string> CheckClaimSelection(const PathBox& shahoFile, const PathBox& kokuhoFile) {
  bool noShaho = shahoFile.Blank();
  bool noKokuho = kokuhoFile.Blank();
  // Tested before the single cases: otherwise a user with neither file chosen would be told of the
  // 社保 file alone and meet the second warning on the next try.
  if (noShaho && noKokuho) return u"社保および国保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  if (noShaho) return u"社保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  if (noKokuho) return u"国保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  return std::nullopt;
}

}  // namespace tolvik::replace
