#pragma once
// The hidden "pelmora" export: a tab-separated copy of the FF file whose columns are renamed or
// dropped by a mapping file of "source name,new name" lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::checkup {

inline constexpr char16_t kPelmoraMapping[] = u"pelmora.csv";

// A leading U+FEFF removed, then trimmed.
std::u16string NormalizeKey(std::u16string_view key);

// Writes outputFile unless the input has no line; returns, when it wrote, the run's account: the lines
// after the header written, the columns renamed and those dropped. Throws Error.
std::optional<RunAccount> ConvertTSVWithMapping(const std::filesystem::path& inputFile,
                                                const std::filesystem::path& outputFile,
                                                const std::filesystem::path& mappingFile);

// The window's mapping file: "pelmora.csv" in the program folder.
inline std::filesystem::path DefaultPelmoraMapping(const Workspace& ws) {
  return ws.programDir / std::u16string_view(kPelmoraMapping);
}

// The button: "output.tsv" in the output folder, shown nowhere (a Quiet outcome that names it when it
// was written). Every error is caught: the console line is "Error: " and its text, as the window
// writes it to standard output instead of a box.
ToolRun RunPelmoraExport(const Workspace& ws, const PathBox& ffFile, const std::filesystem::path& mappingFile);

}  // namespace tolvik::checkup
