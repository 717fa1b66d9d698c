#pragma once
// Converter 2 ("KAVELコンバーター２"): the routines behind its buttons. The linkage CSV takes the old
// layout for year-months before 202606 and the new layout from then on.

#include <optional>
#include <string>
#include <string_view>

#include "checkup/messages.h"
#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::checkup {

inline constexpr int kNewLayoutFrom = 202606;
inline constexpr char16_t kPelmoraOutput[] = u"output.tsv";

// Field 3 of an FF line split at TAB, untrimmed; nothing when the line has fewer than four fields.
std::optional<std::u16string> GetNgt(std::u16string_view line);

// True when the year-month (trimmed, read as a whole number, 0 otherwise) takes the new layout.
bool IsNewLayout(std::u16string_view yearMonth);

// Choosing the FF file (an empty path stands for a cancelled dialog). Reads only the first two lines.
// Chosen: yearMonth, the year-month of the first data line. Refused: the path box and yearMonth stay as
// they were.
Choice<std::u16string> ChooseFfFile(const PathBox& path);

// When an old-layout run removes the pelmora export "output.tsv" of the output folder, which belongs
// to an earlier month: the window removes it first; the CLI only once the conversion has succeeded, so
// that a failed run leaves the folder as it was.
enum class PelmoraRemoval { First, AfterSuccess };

// "電カル連携ファイル作成": the linkage CSV yearMonth + "_carte.csv" in the output folder, by the layout
// of the year-month. The receipt list of the new layout is ws.receiptList.
ToolRun CreateLinkageCsv(const Workspace& ws, const PathBox& ffFile, std::u16string_view yearMonth,
                         PelmoraRemoval pelmoraRemoval = PelmoraRemoval::First);

// The button as the window and the CLI run it: the year-month and the layout come from the file the
// path box names now, read as choosing it reads it, so a typed or edited path is never converted under
// another file's month. An empty box, or a file without a usable second line, is refused.
ToolRun CreateLinkageCsvFromBox(const Workspace& ws, const PathBox& ffFile,
                                PelmoraRemoval pelmoraRemoval = PelmoraRemoval::First);

}  // namespace tolvik::checkup
