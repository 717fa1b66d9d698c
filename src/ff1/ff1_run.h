#pragma once
// The run of the FF1 linkage window's button "FF1連携ファイル作成", shared by the window and the
// command line: merge the FF1 folder, build the linkage CSV into the Downloads folder, report.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/workspace.h"

namespace tolvik::ff1 {

inline constexpr char16_t kMergedFileName[] = u"G_FF1_all.txt";
inline constexpr char16_t kAskYearMonth[] = u"連携ファイル該当年月を入力してください";
inline constexpr char16_t kLinkageWritten[] = u"電カル連携ファイルが作成されました";
inline constexpr char16_t kErrorPrefix[] = u"エラーが発生しました:";
inline constexpr char16_t kNoFF1Folder[] = u"FF1フォルダが設定されていません（PARAM/SAVEFF1）";

// What the window shows after the run: every text is an information box with one OK button.
struct FF1RunResult {
  enum class Kind {
    Prompt,  // the year-month was not six digits of a month: `message` asks for it, nothing was touched
    Done,    // `output` was written; `message` says so
    Failed,  // `error` is the failure's text; `message` is kErrorPrefix + error
  };
  Kind kind = Kind::Prompt;
  std::u16string message;  // the text of the (information) message box
  std::u16string error;
  std::filesystem::path output;
};

// `monthText`: the target year-month, six digits after trimming (202404). `ff1Folder`: the FF1 folder
// as set (a separator is added when it does not end in one; blank fails before any file is touched);
// the merged file "G_FF1_all.txt" in it is deleted before the merge and after the run in every case.
// `specFile`: the output layout CSV (仕様CSV); `appendFile`: the earlier linkage file, or empty. The CSV
// goes into ws.downloadsDir.
FF1RunResult RunFF1Linkage(std::u16string_view monthText, std::u16string_view ff1Folder,
                           const std::filesystem::path& specFile, std::u16string_view appendFile, const Workspace& ws);

// The FF1 folder setting PARAM/SAVEFF1 as the run reads it (empty when missing).
std::u16string FF1FolderSetting(const Workspace& ws);
// When the window opens: a setting that is missing or blank gets the host's default folder.
void InitFF1FolderSetting(const Workspace& ws);

// The output layout CSV beside the program: "siyo4.csv" in ws.programDir.
std::filesystem::path DefaultSpecFile(const Workspace& ws);

}  // namespace tolvik::ff1
