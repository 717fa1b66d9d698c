/*
 * Gives the tool windows their common behaviour: look, close button, file choice with a remembered
 * folder, and the modal run. DspSet starts the modal loop; the show event then lets the derived
 * window fill its controls in FormShow before the starting focus is picked.
 */
#include "ui/tool_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <utility>

#include "ui/accessibility.h"
#include "ui/last_folder.h"

namespace tolvik::ui {

WindowLook ToolLook() {
  return {QStringLiteral("Segoe UI"), 9};
}

void SetUpWindow(QWidget* window, const WindowLook& look) {
  ApplyWindowLook(window, look.family, look.points);
  NameDropDownEdits(window);
  // The close button is optional: a layout without a BitBtn1, such as the result window's, just
  // skips this.
  if (auto* close = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
    close->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
  }
  CenterOnScreen(window);
}

std::optional<std::filesystem::path> OpenFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws, FileKind kind) {
  std::optional<std::filesystem::path> file = dialogs.OpenFile(parent, LastFolder(ws, kind));
  // A cancelled dialog leaves the remembered folder as it was.
  if (file) RememberFileFolder(ws, kind, *file);
  return file;
}

std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws,
                                                const std::u16string& prompt, FileKind kind) {
  dialogs.Information(parent, prompt);
  return OpenFile(dialogs, parent, ws, kind);
}

ToolDialog::ToolDialog(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), windows_(windows) {
  InstallAccessibleInterfaces();  // before the layout's controls exist
}

bool ToolDialog::DspSet() {
  // Blocks until the window closes. The dialog's result is dropped, so true says nothing about how
  // it was closed.
  exec();
  return true;
}

void ToolDialog::showEvent(QShowEvent* event) {
  // FormShow must come first: it may hide controls or check a choice, and the focus search depends
  // on both.
  FormShow();
  FocusFirstControl();
  QDialog::showEvent(event);
}

// Space on a window that opened on its close button would close it at once: the focus starts on the
// first control of the Tab order that is not the close button (for a choice, the one chosen).
void ToolDialog::FocusFirstControl() {
  const auto takesFirstFocus = [this](QWidget* w) {
    // Skips controls that FormShow hid, such as the replace window's input box in mode 2.
    if (w->window() != this || !w->isVisibleTo(this) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
      return false;
    if (w->objectName() == QStringLiteral("BitBtn1")) return false;
    auto* choice = qobject_cast<QRadioButton*>(w);
    return !choice || choice->isChecked();
  };
  if (QWidget* focus = focusWidget(); focus && takesFirstFocus(focus)) return;
  // The focus chain is a ring, so coming back to the dialog itself means no control qualified, and
  // the focus stays unchanged.
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if (takesFirstFocus(w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void ToolDialog::AcceptFileDrops(QLineEdit* box, FileKind kind,
                                 std::function<void(const std::filesystem::path&)> take) {
  ui::AcceptFileDrops(box, dialogs_, ws_, kind, std::move(take));
}

}  // namespace tolvik::ui
