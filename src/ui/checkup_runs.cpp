/*
 * Wraps two checkup exports as ToolRuns with Silent delivery, carrying over the output's name when
 * a file was written.
 */
#include "ui/checkup_runs.h"

#include "checkup/convert1.h"
#include "checkup/convert2.h"
#include "checkup/pelmora.h"

namespace tolvik::ui {

ToolRun PlainCsvRun(const Workspace& ws, std::u16string_view edit1) {
  ToolRun run;
  run.delivery = ToolRun::Delivery::Silent;
  if (auto name = checkup::ExportPlainCsv(ws, edit1)) run.gstFile1 = *name;
  return run;
}

ToolRun PelmoraRun(const Workspace& ws, std::u16string_view edit1) {
  checkup::PelmoraResult result = checkup::RunPelmoraExport(ws, edit1, checkup::DefaultPelmoraMapping(ws));
  ToolRun run;
  run.delivery = ToolRun::Delivery::Silent;
  // The error line and the written flag are tested separately: neither is taken to rule out the
  // other.
  if (!result.errorLine.empty()) run.consoleLine = result.errorLine;
  if (result.written) run.gstFile1 = checkup::kPelmoraOutput;
  return run;
}

}  // namespace tolvik::ui
