#pragma once
// What every window of the program does alike, in one place: the look and the close button, the
// modal showing through DspSet with its FormShow hook, the one run path (work under the wait cursor,
// each outcome presented after the cursor is gone), the choice of a file, and a file dropped on a
// path box.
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
#include <type_traits>
#include <utility>

#include "core/run/tool_run.h"
#include "core/run/workspace.h"
#include "ui/dialogs.h"
#include "ui/file_drops.h"
#include "ui/file_kind.h"
#include "ui/present.h"
#include "ui/window_look.h"
#include "ui/window_opener.h"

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
// it, its drop-downs' edit fields named, and its place in the middle of the screen. Call after the
// window's controls are set up.
void SetUpWindow(QWidget* window, const WindowLook& look);

// Shows one step's outcome as soon as the step has ended.
using StepReport = std::function<void(const ToolRun&)>;

// The run behind a button. `work` runs under the wait cursor and is either
//   ToolRun work()                       a run of one step, presented when it returns, or
//   void work(const StepReport& report)  a run of several steps, each handed to `report` as it ends;
// every outcome is presented with the cursor gone, so no box or result window shows under it, and a
// step's modal result window is closed before the next step starts. An error ends the work there,
// in the error box.
template <class Work>
void RunTool(Dialogs& dialogs, WindowOpener& windows, QWidget* parent, Work&& work) {
  Guarded(dialogs, parent, [&] {
    std::optional<WaitCursor> wait(std::in_place);
    const StepReport report = [&](const ToolRun& step) {
      wait.reset();
      Present(dialogs, windows, parent, step);
      wait.emplace();
    };
    if constexpr (std::is_invocable_v<Work, const StepReport&>) {
      std::forward<Work>(work)(report);
    } else {
      const ToolRun run = std::forward<Work>(work)();
      wait.reset();
      Present(dialogs, windows, parent, run);
    }
  });
}

// The one way a window chooses a file of `kind`: the file-open dialog, starting in the folder of the
// last file of that kind; the folder of the file chosen is remembered for the next one. nullopt when
// cancelled.
std::optional<std::filesystem::path> OpenFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws, FileKind kind);
// The prompt in an information box, then that dialog.
std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws,
                                                const std::u16string& prompt, FileKind kind);

// The part of a modal window that does not depend on its layout.
class ToolDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the window modally; true once it is closed.
  bool DspSet();

 protected:
  ToolDialog(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent);

  // Called each time the window is shown, before it appears.
  virtual void FormShow() {}
  void showEvent(QShowEvent* event) override;

  template <class Work>
  void Run(Work&& work) {
    RunTool(dialogs_, windows_, this, std::forward<Work>(work));
  }

  // `button`'s click runs `handler` (`Button1Click`), guarded.
  template <class Window>
  void OnClick(QAbstractButton* button, void (Window::*handler)()) {
    ui::OnClick(dialogs_, static_cast<Window*>(this), button, handler);
  }

  // One file dropped on `box` goes to `take`, the part of the box's button that takes a chosen file,
  // so its test, warnings and state are those of the button.
  void AcceptFileDrops(QLineEdit* box, FileKind kind, std::function<void(const std::filesystem::path&)> take);

  const Workspace& ws_;
  Dialogs& dialogs_;
  WindowOpener& windows_;

 private:
  void FocusFirstControl();
};

// A modal window with the layout of its .ui file (`UiClass`, which may stay incomplete in headers:
// each window defines its destructor where the layout is known).
template <class UiClass>
class ToolWindow : public ToolDialog {
 protected:
  ToolWindow(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent,
             const WindowLook& look = ToolLook())
      : ToolDialog(ws, dialogs, windows, parent), ui_(std::make_unique<UiClass>()) {
    ui_->setupUi(this);
    SetUpWindow(this, look);
  }

  std::unique_ptr<UiClass> ui_;
};

}  // namespace tolvik::ui
