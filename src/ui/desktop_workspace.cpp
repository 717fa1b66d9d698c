/*
 * Assembles the workspace from Qt's application and standard paths, with the program folder
 * serving two of its roles. The QCoreApplication must exist before the call, as the program path
 * comes from it.
 */
#include "ui/desktop_workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QStandardPaths>

#include "core/text/utf.h"
#include "ui/window_look.h"

namespace tolvik::ui {

Workspace DesktopWorkspace() {
  const std::filesystem::path programDir = ToPath(U(QCoreApplication::applicationDirPath()));
  QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (downloads.isEmpty()) downloads = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Bare output names land in the program folder; the result window moves them on.
  const auto clock = [] {
    const QDate today = QDate::currentDate();
    return Date{today.year(), today.month(), today.day()};
  };
  Workspace ws =
      Workspace::Make(programDir, programDir, ToPath(U(downloads)), DefaultSettingsFile(programDir), clock());
  // Make receives the date of this moment; the stored function reads the calendar at each call, so
  // a program left open past midnight can get the new date.
  ws.clock = clock;
  return ws;
}

}  // namespace tolvik::ui
