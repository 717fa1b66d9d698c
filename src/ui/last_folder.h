#pragma once
// Where each kind of file dialog starts: the folder of the last choice of that kind, kept in a
// section of the settings file of its own ("LASTDIR"), so it lasts from one start to the next and
// leaves the keys of "PARAM" alone.

#include <filesystem>

#include "core/run/workspace.h"
#include "ui/file_kind.h"

namespace tolvik::ui {

// The remembered folder of `kind`; empty (the dialog's own start) when none is remembered or the
// folder is gone.
std::filesystem::path LastFolder(const Workspace& ws, FileKind kind);

// Remembers `folder` for the next dialog of `kind`. Remembering is a convenience: when the settings
// file cannot be written the choice goes on as if nothing had been tried.
void RememberFolder(const Workspace& ws, FileKind kind, const std::filesystem::path& folder);

// Remembers the folder that holds the chosen `file`.
void RememberFileFolder(const Workspace& ws, FileKind kind, const std::filesystem::path& file);

}  // namespace tolvik::ui
