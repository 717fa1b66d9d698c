#pragma once
// What every window of the program does alike, in one place: the look and the close button, the
// modal showing through DspSet with its FormShow hook, a run under the wait cursor whose outcome is
// presented after the cursor is gone, and the prompt before a file choice.
//
// A modal window derives from ToolWindow<Ui::TfrmX>; the main window, which is not modal, uses the
// free functions.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/run/tool_run.h"
#include "core/run/workspace.h"
#include "ui/dialogs.h"
#include "ui/file_drops.h"
#include "ui/file_kind.h"
#include "ui/present.h"
#include "ui/window_look.h"

class QAbstractButton;
class QLineEdit;
class QShowEvent;

namespace tolvik::ui {

struct WindowLook {
  QString family;
  int points;
};

// Segoe UI at 9 points: every window but the result window.
WindowLook ToolLook();

// The look of `window`, its close button `BitBtn1` (where it has one) with the close icon closing
// it, and its place in the middle of the screen. Call after the window's controls are set up.
void SetUpWindow(QWidget* window, const WindowLook& look);

// Runs `work`, which returns a ToolRun, under the wait cursor and then shows its outcome; the cursor
// is gone before any box or the result window appears. An error ends in the error box.
template <class Work>
void RunTool(Dialogs& dialogs, QWidget* parent, Work&& work) {
  Guarded(dialogs, parent, [&] {
    ToolRun run = [&] {
      WaitCursor wait;
      return std::forward<Work>(work)();
    }();
    Present(dialogs, parent, run);
  });
}

// The prompt in an information box, then the file-open dialog; nullopt when cancelled.
std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const std::u16string& prompt);

// The file-open dialog starting in the folder of the last file of `kind`; the folder of the file
// chosen is remembered for the next one.
std::optional<std::filesystem::path> OpenFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws, FileKind kind);
// The prompt, then that dialog.
std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws,
                                                const std::u16string& prompt, FileKind kind);

// The part of a modal window that does not depend on its layout.
class ToolDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the window modally; true once it is closed.
  bool DspSet();

 protected:
  ToolDialog(const Workspace& ws, Dialogs& dialogs, QWidget* parent);

  // Called each time the window is shown, before it appears.
  virtual void FormShow() {}
  void showEvent(QShowEvent* event) override;

  template <class Work>
  void Run(Work&& work) {
    RunTool(dialogs_, this, std::forward<Work>(work));
  }
  std::optional<std::filesystem::path> ChooseFile(const std::u16string& prompt);

  // The choice of a file of `kind`: the prompt, then the dialog starting where the last file of
  // that kind was chosen (OpenFile: without a prompt). While a drop on a box runs its button, the
  // dropped file is the choice, without prompt or dialog.
  std::optional<std::filesystem::path> ChooseFile(const std::u16string& prompt, FileKind kind);
  std::optional<std::filesystem::path> OpenFile(FileKind kind);

  // Dropping one file on `box` does what choosing it with `button` does: the button's handler runs
  // with the dropped file as its choice, so its test, warnings and state are those of the button.
  void AcceptFileDrops(QLineEdit* box, FileKind kind, QAbstractButton* button);
  // Dropping one file on `box` runs `choice`, the window's own choice of a file for that box, with
  // the dropped file as the answer of its ChooseFile or OpenFile.
  void AcceptFileDrops(QLineEdit* box, FileKind kind, std::function<void()> choice);

  const Workspace& ws_;
  Dialogs& dialogs_;

 private:
  std::optional<std::filesystem::path> dropped_;
};

// A modal window with the layout of its .ui file (`UiClass`, which may stay incomplete in headers).
template <class UiClass>
class ToolWindow : public ToolDialog {
 protected:
  ToolWindow(const Workspace& ws, Dialogs& dialogs, QWidget* parent, const WindowLook& look = ToolLook())
      : ToolDialog(ws, dialogs, parent), ui_(new UiClass, [](UiClass* ui) { delete ui; }) {
    ui_->setupUi(this);
    SetUpWindow(this, look);
  }

  std::unique_ptr<UiClass, void (*)(UiClass*)> ui_;
};

}  // namespace tolvik::ui
