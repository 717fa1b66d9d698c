#pragma once
// The FF1 linkage writes into folders that may not exist yet (the Downloads folder, the merged
// file's folder), as the host's own tools do.

#include <filesystem>

namespace tolvik::ff1 {

// Creates `folder` with its parents unless it is empty or a folder already; throws Error
// "フォルダを作成できません：<folder>（<reason>）" when that fails.
void CreateFolderIfMissing(const std::filesystem::path& folder);

}  // namespace tolvik::ff1
