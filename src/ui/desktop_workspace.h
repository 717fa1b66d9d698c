#pragma once
// The workspace of the desktop program: everything in the executable's folder, the user's Downloads
// folder (Documents when the system names none), today's date.

#include "core/run/workspace.h"

namespace tolvik::ui {

Workspace DesktopWorkspace();

}  // namespace tolvik::ui
