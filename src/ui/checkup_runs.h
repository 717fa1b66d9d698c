#pragma once
// The hidden exports of the two checkup converters as runs the windows present: nothing to show
// when they succeed; the pelmora export's failure as its standard-output line.

#include <string_view>

#include "core/tool_run.h"
#include "core/workspace.h"

namespace tolvik::ui {

// The hidden "CSV" button of both converters.
ToolRun PlainCsvRun(const Workspace& ws, std::u16string_view edit1);

// The hidden "pelmora" button: "output.tsv" by "pelmora.csv" of the program folder.
ToolRun PelmoraRun(const Workspace& ws, std::u16string_view edit1);

}  // namespace tolvik::ui
