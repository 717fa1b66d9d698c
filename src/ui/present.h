#pragma once
// How a window shows the outcome of a run, in the order the command line reports it
// (Invocation::Report): a warning ends it; then the information, a caught failure, the console
// line, and last the delivery of what was written.

#include "core/run/tool_run.h"
#include "ui/dialogs.h"

class QWidget;

namespace tolvik::ui {

void Present(Dialogs& dialogs, QWidget* parent, const ToolRun& run);

}  // namespace tolvik::ui
