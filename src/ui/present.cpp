#include "ui/present.h"

namespace tolvik::ui {

void Present(Dialogs& dialogs, QWidget* parent, const ToolRun& run) {
  if (run.warning) {
    if (run.warningAsInformation)
      dialogs.Information(parent, *run.warning);
    else
      dialogs.Warning(parent, *run.warning);
    return;
  }
  if (run.information) dialogs.Information(parent, *run.information);
  if (run.failure) {
    // The one tool that catches its own failures reports them in an information box.
    dialogs.Information(parent, *run.failure);
    return;
  }
  if (run.consoleLine) {
    // A desktop user has no console: the line also reaches the error box.
    dialogs.ConsoleLine(*run.consoleLine);
    dialogs.ErrorBox(parent, *run.consoleLine);
  }
  switch (run.delivery) {
    case ToolRun::Delivery::ResultWindow:
      dialogs.ShowResult(parent, run.gstMsg, run.gstFile1, run.gstFile2);
      break;
    case ToolRun::Delivery::InformationBox:
      dialogs.Information(parent, run.gstMsg);
      break;
    case ToolRun::Delivery::Silent:
      break;
  }
}

}  // namespace tolvik::ui
