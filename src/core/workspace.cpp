/*
 * Points the program, output and downloads folders at one folder; the receipt list's path is not
 * joined to it.
 */
#include "core/workspace.h"

#include "core/utf.h"

namespace tolvik {

Workspace Workspace::InFolder(const std::filesystem::path& folder, Date today) {
  Workspace ws;
  ws.programDir = folder;
  ws.outputDir = folder;
  ws.downloadsDir = folder;
  ws.settingsFile = folder / "user.ini";
  ws.receiptList = ToPath(kDefaultReceiptList);
  ws.today = today;
  return ws;
}

}  // namespace tolvik
