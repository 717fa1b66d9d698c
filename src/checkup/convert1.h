#pragma once
// Checkup converter 1 ("KAVELコンバーター"): an FF file becomes the 12-name linkage CSV
// yyyymm_carte.csv, one row per patient with seven cleaned measurements.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "checkup/messages.h"
#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::checkup {

inline constexpr char16_t kCarteCsvHeader[] =
    u"カルテ番号,患者氏名,診療年月日,郵便番号,身長,体重,収縮期血圧,拡張期血圧,HbA1c,LDLコレステロール,尿酸,空列";

// Choosing the FF file: the warning for a file without any line, else nothing.
std::optional<std::u16string> CheckChosenFfFile(const std::filesystem::path& file);

// "電カル連携ファイル作成": converts the file named in the path box into the output folder; a file that
// gives no data row is refused with the not-an-FF-file warning and nothing is written.
ToolRun CreateCarteCsv(const Workspace& ws, const PathBox& ffFile);

// The hidden "CSV" button of both converters: every line whose first field is not empty, split by
// comma-text splitting and joined with commas, under the year-month of the first data line followed
// by "_carte.csv". Nothing is shown (a Quiet outcome, naming the output written; none
// when there was nothing to write).
ToolRun ExportPlainCsv(const Workspace& ws, const PathBox& ffFile);

}  // namespace tolvik::checkup
