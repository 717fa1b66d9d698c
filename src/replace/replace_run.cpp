#include "replace/replace_run.h"

#include "core/text.h"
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
                 const std::filesystem::path& mstFile1, const std::filesystem::path& mstFile2, DefinitionTable& table,
                 const StepReporter& report) {
  if (auto warning = CsvSet2(definitionFile, table)) {
    report(ToolRun::Warning(std::move(*warning)));
    return;
  }
  report(Cnv2(ws, mstFile1, ClaimSide::Shaho, table));
  report(Cnv2(ws, mstFile2, ClaimSide::Kokuho, table));
}

std::optional<std::u16string> CheckClaimSelection(std::u16string_view mstFile1, std::u16string_view mstFile2) {
  bool noShaho = Trim(mstFile1).empty();
  bool noKokuho = Trim(mstFile2).empty();
  if (noShaho && noKokuho) return u"社保および国保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  if (noShaho) return u"社保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  if (noKokuho) return u"国保のレセ電ファイルの選択がありません。起動時の画面で選択してください";
  return std::nullopt;
}

}  // namespace tolvik::replace
