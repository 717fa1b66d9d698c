#pragma once
// How a window shows the outcome of a run: one case per kind of outcome, as the command line's
// Invocation::Report prints it. The result window opens through the window seam.

#include "core/run/tool_run.h"
#include "ui/dialogs.h"
#include "ui/window_opener.h"

class QWidget;

namespace tolvik::ui {

void Present(Dialogs& dialogs, WindowOpener& windows, QWidget* parent, const ToolRun& run);

}  // namespace tolvik::ui
