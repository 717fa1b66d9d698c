/*
 * Creates a missing folder chain on demand; file-system failures leave through ThrowIoError, with
 * the error code as reason.
 */
#include "ff1/folder.h"

#include "core/files/error.h"

namespace tolvik::ff1 {

void CreateFolderIfMissing(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return;
  std::filesystem::create_directories(folder, ec);
  if (ec) ThrowIoError(u"フォルダを作成できません", folder, ec.value());
}

}  // namespace tolvik::ff1
