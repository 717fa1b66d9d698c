#pragma once
// How a window shows the outcome of a run: one case per kind of outcome, as the command line's
// Invocation::Report prints it.

#include "core/run/tool_run.h"
#include "ui/dialogs.h"

class QWidget;

namespace tolvik::ui {

void Present(Dialogs& dialogs, QWidget* parent, const ToolRun& run);

}  // namespace tolvik::ui
