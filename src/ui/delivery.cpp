/*
 * Settles the destination folder first and then moves the outputs one by one, copying each and
 * deleting its source afterwards. A problem with the clinic folder's name throws before the first
 * move, whereas a failed copy becomes a warning and the loop goes on to the next name.
 */
#include "ui/delivery.h"

#include "core/files/atomic_file.h"
#include "core/files/error.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

namespace {

std::u16string ClinicFolderName(const Workspace& ws, std::u16string_view file1) {
  std::filesystem::path first = ws.outputDir / ToPath(file1);
  std::error_code ec;
  if (file1.empty() || !std::filesystem::is_regular_file(first, ec))
    throw Error(u"医療機関フォルダ名を読み取るファイルがありません：" + FromPath(first));
  LoadedText text = LoadTextByBom(first);
  if (text.lines.empty()) throw Error(u"医療機関フォルダ名を読み取れません（行がありません）：" + FromPath(first));
  std::vector<std::u16string> fields;
  GetCommaTxt(text.lines.front(), fields);
  // The highest index used below is 6, so seven fields are needed: "a,b,c,d,e,f,g" gives "e_g"
  // before sanitising.
  if (fields.size() < 7) throw Error(u"医療機関フォルダ名を読み取れません（項目が足りません）：" + FromPath(first));
  // The name comes from file content: it must stay one plain folder inside the output folder.
  std::u16string name = SanitizeFolderName(fields[4] + u"_" + fields[6]);
  // "." and ".." would resolve to the target itself or its parent instead of a subfolder.
  if (name.empty() || name == u"." || name == u"..") throw Error(u"医療機関フォルダ名に使えない名前です：" + name);
  return name;
}

}  // namespace

std::filesystem::path OutputFolder(const Workspace& ws, std::u16string_view savefdr) {
  if (Trim(savefdr).empty()) return ws.downloadsDir;
  return ToPath(savefdr);
}

std::vector<std::u16string> MoveOutputs(const Workspace& ws, std::u16string_view savefdr, std::u16string_view file1,
                                        std::u16string_view file2) {
  std::filesystem::path target = OutputFolder(ws, savefdr);
  if (Trim(savefdr).empty()) {
    // The user's own standard folder is made when missing (a fresh account may have none); a folder
    // the user named must exist, or the move warns.
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
  } else if (settings::ClinicSubfolders(ws)) {
    // The name is read from the first output while that file still lies in the output folder, so
    // this has to come before the loop.
    target /= ToPath(ClinicFolderName(ws, file1));
    std::error_code ec;
    // Creates the last level alone: a missing folder named by the user is not made along the way.
    if (!std::filesystem::exists(target, ec)) std::filesystem::create_directory(target, ec);
  }
  std::vector<std::u16string> warnings;
  for (std::u16string_view name : {file1, file2}) {
    if (name.empty()) continue;
    std::filesystem::path source = ws.outputDir / ToPath(name);
    std::error_code ec;
    // Also covers the same name given twice: once the first pass has moved the file, the second
    // finds none.
    if (!std::filesystem::is_regular_file(source, ec)) continue;
    std::filesystem::path destination = target / ToPath(name);
    try {
      // Copying the bytes instead of renaming also works when the target is on another drive.
      WriteFileAtomically(destination, ReadFileBytes(source));
    } catch (const Error&) {
      warnings.push_back(kMoveFailed + FromPath(destination));
      continue;
    }
    // Reached after a completed copy; the `continue` above keeps the source of a failed one.
    std::filesystem::remove(source, ec);
  }
  return warnings;
}

}  // namespace tolvik
