/*
 * Fills a Workspace from the folders and date it is given, and places bare output names in its
 * output folder.
 */
#include "core/run/workspace.h"

#include "core/text/utf.h"

namespace tolvik {

std::filesystem::path DefaultSettingsFile(const std::filesystem::path& programDir) {
  return programDir / "user.ini";
}

Workspace Workspace::Make(std::filesystem::path programDir, std::filesystem::path outputDir,
                          std::filesystem::path downloadsDir, std::filesystem::path settingsFile, Date today) {
  // `clock` stays empty here, so Today() gives the fixed `today` until a caller assigns one.
  Workspace ws;
  ws.programDir = std::move(programDir);
  ws.outputDir = std::move(outputDir);
  ws.downloadsDir = std::move(downloadsDir);
  ws.settingsFile = std::move(settingsFile);
  ws.receiptList = ToPath(kDefaultReceiptList);
  ws.today = today;
  return ws;
}

Workspace Workspace::InFolder(const std::filesystem::path& folder, Date today) {
  return Make(folder, folder, folder, DefaultSettingsFile(folder), today);
}

std::filesystem::path OutputPath(const Workspace& ws, const std::filesystem::path& file) {
  // With outputDir `D:/out`, `a.csv` becomes `D:/out/a.csv`, while `sub/a.csv` has a parent part
  // and comes back still relative.
  if (file.has_parent_path() || file.is_absolute()) return file;
  return ws.outputDir / file;
}

}  // namespace tolvik
