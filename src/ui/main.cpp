// The desktop program: one instance at a time, the main window until it closes.

#include <QApplication>
#include <QTranslator>

#include "core/files/temporary_files.h"
#include "ui/desktop_workspace.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"
#include "ui/qt_window_opener.h"
#include "ui/single_instance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tolvik::ui::SingleInstance instance(tolvik::ui::SingleInstance::UserLockFolder());
  if (!instance.Acquired()) return 0;  // another start is running: end silently
  QApplication::setApplicationName(QStringLiteral("Tolvik"));
  tolvik::InstallTemporaryFileCleanup();

  // The program speaks Japanese, so Qt's own buttons and dialogs do too (はい, いいえ, キャンセル).
  QTranslator qtTexts;
  if (tolvik::ui::LoadQtJapanese(qtTexts)) QApplication::installTranslator(&qtTexts);

  const tolvik::Workspace ws = tolvik::ui::DesktopWorkspace();
  // Outputs are written in the program folder: what a run ended by a crash or a power loss left
  // there goes now (the files a running program holds stay), before any window is open.
  tolvik::RemoveStaleTemporaryFiles(ws.programDir);
  tolvik::ui::QtDialogs dialogs;
  tolvik::ui::QtWindowOpener opener(ws, dialogs);
  tolvik::ui::TfrmMain frmMain(ws, dialogs, opener);
  frmMain.show();
  return QApplication::exec();
}
