#include "ui/desktop_workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QStandardPaths>

#include "core/utf.h"
#include "ui/window_look.h"

namespace tolvik::ui {

Workspace DesktopWorkspace() {
  const QDate today = QDate::currentDate();
  Workspace ws = Workspace::InFolder(ToPath(U(QCoreApplication::applicationDirPath())),
                                     Date{today.year(), today.month(), today.day()});
  QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (downloads.isEmpty()) downloads = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ws.downloadsDir = ToPath(U(downloads));
  return ws;
}

}  // namespace tolvik::ui
