#pragma once
// Every key of user.ini the program reads or writes, one accessor each, so that a key's section,
// spelling and default live in one place. Section and key names are the settings file's own.

#include <string>
#include <string_view>

#include "core/run/workspace.h"

namespace tolvik::settings {

// PARAM/SAVEFDR: the output folder chosen in the destination settings, as stored ("" when none:
// the Downloads folder).
std::u16string SaveFolder(const Workspace& ws);
void SetSaveFolder(const Workspace& ws, std::u16string_view folder);

// PARAM/SVCHG: "1" (blanks around it ignored) puts the outputs into a subfolder per clinic.
bool ClinicSubfolders(const Workspace& ws);

// PARAM/CB1: the branch-number mode last chosen on the main window (0 when missing or not a number).
int BranchModeIndex(const Workspace& ws);
void SetBranchModeIndex(const Workspace& ws, int index);

// PARAM/MANUALURL: the manual's address, as stored ("" when none).
std::u16string ManualUrl(const Workspace& ws);

// PARAM/SAVEFF1: the FF1 folder of the linkage, as stored ("" when none).
std::u16string Ff1Folder(const Workspace& ws);
void SetFf1Folder(const Workspace& ws, std::u16string_view folder);

// PARAM/BACKUP: the source folder last chosen in the replace window, as stored ("" when none).
std::u16string ReplaceSourceFolder(const Workspace& ws);
void SetReplaceSourceFolder(const Workspace& ws, std::u16string_view folder);

// KNJPFX/CHR, KNJPFX/NUM and KNJPFX/LEN: the chart-number prefix rule, each trimmed; `def` when the
// key is missing (LEN also when it is not a number).
std::u16string KnjPfxChr(const Workspace& ws, std::u16string_view def);
std::u16string KnjPfxNum(const Workspace& ws, std::u16string_view def);
int KnjPfxLen(const Workspace& ws, int def);

// LASTDIR/<kind>: the folder of the last file chosen in one kind of box ("CLAIM", "FF", ...), kept in a
// section of its own so the keys above stay as they are.
std::u16string LastFolder(const Workspace& ws, std::u16string_view kindKey);
void SetLastFolder(const Workspace& ws, std::u16string_view kindKey, std::u16string_view folder);

}  // namespace tolvik::settings
