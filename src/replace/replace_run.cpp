#include "replace/replace_run.h"

#include "replace/claim_replace.h"
#include "replace/export_replace.h"

namespace tolvik::replace {

void RunReplace(const std::filesystem::path& definitionFile, const std::filesystem::path& inputFile,
                DefinitionTable& table, const Workspace& ws, const StepReporter& report) {
  std::u16string warning;
  if (!CsvSet(definitionFile, table, warning)) {
    report(StepReport::Warning(warning));
    return;
  }
  report(Cnv(inputFile, table, ws));
}

void RunReplace2(const std::filesystem::path& definitionFile, const std::filesystem::path& mstFile1,
                 const std::filesystem::path& mstFile2, DefinitionTable& table, const Workspace& ws,
                 const StepReporter& report) {
  std::u16string warning;
  if (!CsvSet2(definitionFile, table, warning)) {
    report(StepReport::Warning(warning));
    return;
  }
  report(Cnv2(mstFile1, ClaimSide::Shaho, table, ws));
  report(Cnv2(mstFile2, ClaimSide::Kokuho, table, ws));
}

}  // namespace tolvik::replace
