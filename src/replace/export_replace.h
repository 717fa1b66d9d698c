#pragma once
// Carte-number replacement in an export file: each line's key (item 1 of its comma-text splitting)
// is looked up among the old numbers and, when found, exchanged for the new number wherever it
// stands in the line as a whole token.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/run/tool_run.h"
#include "core/run/workspace.h"
#include "replace/definitions.h"

namespace tolvik::replace {

// Passes `exportFile` line by line, exchanging the numbers, into a copy under ExportOutputName in the
// output folder. A missing file or one without lines gives a warning and writes nothing. Throws
// Error (nothing written) for a line of fewer than two items and when reading or writing fails; a
// failure to read the file is reported before a short line, and a short line before a failure to
// write.
ToolRun Cnv(const Workspace& ws, const std::filesystem::path& exportFile, const DefinitionTable& table);

// Every ".txt" becomes "R.txt"; a name without ".txt" gets "R" before its extension instead, so the
// output never takes the input's own name.
std::u16string ExportOutputName(std::u16string_view inputName);

}  // namespace tolvik::replace
