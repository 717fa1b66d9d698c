#pragma once
// The run of the FF1 linkage window's button "FF1連携ファイル作成", shared by the window and the
// command line: merge the FF1 folder, build the linkage CSV into the Downloads folder, report.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/run/path_box.h"
#include "core/run/tool_run.h"
#include "core/run/workspace.h"

namespace tolvik::ff1 {

inline constexpr char16_t kMergedFileName[] = u"G_FF1_all.txt";
inline constexpr char16_t kAskYearMonth[] = u"連携ファイル該当年月を入力してください";
inline constexpr char16_t kAskYearMonthForm[] = u"連携ファイル該当年月を6桁の数字（例：202404）で入力してください";
inline constexpr char16_t kLinkageWritten[] = u"電カル連携ファイルが作成されました";
inline constexpr char16_t kErrorPrefix[] = u"エラーが発生しました:";
inline constexpr char16_t kNoFF1Folder[] = u"FF1フォルダが設定されていません（PARAM/SAVEFF1）";

// The run, every text of which the window shows in an information box with one OK button:
// - a year-month that is empty after trimming: the warning kAskYearMonth; one that is not six digits
//   of a month (202404): kAskYearMonthForm, which says the form; both shown as information, nothing
//   touched;
// - a blank FF1 folder: the CaughtFailure kErrorPrefix + kNoFF1Folder, nothing touched;
// - written: Announced with kLinkageWritten and the CSV's full path;
// - any failure is caught: a CaughtFailure, kErrorPrefix and the failure's text.
// `ff1Folder`: the FF1 folder as set (a separator is added when it does not end in one); a merged file
// "G_FF1_all.txt" in it is deleted before the merge and after the run in every case, and the run's own
// merge is a temporary file there that lives only while the run reads it.
// `specFile`: the output layout CSV (仕様CSV); `appendFile`: the earlier linkage file, or empty. The CSV
// goes into ws.downloadsDir.
ToolRun RunFF1Linkage(const Workspace& ws, std::u16string_view monthText, const PathBox& ff1Folder,
                      const std::filesystem::path& specFile, const PathBox& appendFile);

// When the window opens: an FF1 folder setting (settings::Ff1Folder) that is missing or blank gets
// the host's default folder.
void InitFF1FolderSetting(const Workspace& ws);

// The output layout CSV beside the program: "siyo4.csv" in ws.programDir.
std::filesystem::path DefaultSpecFile(const Workspace& ws);

}  // namespace tolvik::ff1
