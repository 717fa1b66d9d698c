#pragma once
// "変換前ファイル匿名化": a copy of the FF file with the patient-name field emptied.

#include <filesystem>
#include <string>
#include <string_view>

#include "checkup/messages.h"
#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::checkup {

// The copy's name: every ".txt" becomes "ano.txt"; a name without ".txt" gets "ano" before its last
// "." (FF202405.TXT -> FF202405ano.TXT), or at its end when no "." follows its first character, so
// the copy never takes the source's own name.
std::u16string AnonymizedName(std::u16string_view fileName);

// Line 1 as it is; in every further line with at least two TAB-separated fields, field 1 emptied.
// Returns the run's account: the lines after the first written, and the names emptied (a field 1
// that held anything).
RunAccount BlankSecondColumn(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile);

// The button: a warning for an empty path box, else the copy in the output folder.
ToolRun AnonymizeSource(const Workspace& ws, const PathBox& ffFile);

}  // namespace tolvik::checkup
