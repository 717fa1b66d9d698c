// The desktop program: one instance at a time, the main window until it closes.

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/desktop_workspace.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_windows.h"
#include "ui/single_instance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tolvik::ui::SingleInstance instance(QDir::tempPath());
  if (!instance.Acquired()) return 0;  // another start is running: end silently
  QApplication::setApplicationName(QStringLiteral("Tolvik"));

  // The program speaks Japanese, so Qt's own buttons and dialogs do too (はい, いいえ, キャンセル).
  // Qt's texts come from its installation, or from a "translations" folder beside a deployed program.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      qtTexts.load(QStringLiteral("qtbase_ja"),
                   QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("translations"))))
    QApplication::installTranslator(&qtTexts);

  const tolvik::Workspace ws = tolvik::ui::DesktopWorkspace();
  tolvik::ui::QtDialogs dialogs(ws);
  tolvik::ui::QtWindows windows(ws, dialogs);
  tolvik::ui::TfrmMain frmMain(ws, dialogs, windows);
  frmMain.show();
  return QApplication::exec();
}
