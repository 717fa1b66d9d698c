#pragma once
// The run button of the replace window, as one routine per mode that the window and tolvik-cli
// share. Each step's report is handed to `report` as soon as the step ends: the window shows its
// warning box or its modal result window there, so the next step starts only after it was closed.
// An Error ends the run where it is thrown.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"
#include "replace/definitions.h"

namespace tolvik::replace {

using StepReporter = std::function<void(const ToolRun&)>;

// CsvSet on the definition file, then, only when it was read, Cnv on the export file.
void RunReplace(const Workspace& ws, const std::filesystem::path& definitionFile,
                const std::filesystem::path& inputFile, DefinitionTable& table, const StepReporter& report);

// CsvSet2 on the definition file, then, only when it was read, Cnv2 on the 社保 file and then on
// the 国保 file (also after a warning for the first).
void RunReplace2(const Workspace& ws, const std::filesystem::path& definitionFile,
                 const std::filesystem::path& shahoFile, const std::filesystem::path& kokuhoFile,
                 DefinitionTable& table, const StepReporter& report);

// The test before the definition file is chosen in mode 2: both claim files must have been chosen
// on the main window. The warning to show, or nothing when both paths are non-empty after trimming.
std::optional<std::u16string> CheckClaimSelection(const PathBox& shahoFile, const PathBox& kokuhoFile);

}  // namespace tolvik::replace
