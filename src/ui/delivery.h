#pragma once
// Output delivery: where the result window moves the outputs, and the move itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/workspace.h"

namespace tolvik {

// The output folder: "SAVEFDR" when its trimmed value is not empty, else the Downloads folder.
std::filesystem::path OutputFolder(const Workspace& ws, std::u16string_view savefdr);

// Moves the outputs `file1` and `file2` (bare names in ws.outputDir) into the output folder, `savefdr`
// being "SAVEFDR" as read when the result window opened. With "SVCHG" = 1 and a folder set, the
// outputs go into the clinic's subfolder (fields 4 and 6 of the first output's first line).
// An empty name, or one whose file is no longer there, is skipped. Each file that is there but
// cannot be copied stays where it is and gives a warning text, returned in order.
// Throws Error when the clinic subfolder cannot be named (no first file, no line, under 7 fields, a
// name that is empty, "." or ".."); nothing is moved then.
std::vector<std::u16string> MoveOutputs(const Workspace& ws, std::u16string_view savefdr, std::u16string_view file1,
                                        std::u16string_view file2);

inline constexpr char16_t kMoveFailed[] = u"保存先にファイルを移動できませんでした：";

}  // namespace tolvik
