#include "ui/tool_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <utility>

#include "ui/last_folder.h"

namespace tolvik::ui {

WindowLook ToolLook() {
  return {QStringLiteral("Segoe UI"), 9};
}

void SetUpWindow(QWidget* window, const WindowLook& look) {
  ApplyWindowLook(window, look.family, look.points);
  if (auto* close = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
    close->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
  }
  CenterOnScreen(window);
}

std::optional<std::filesystem::path> OpenFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws, FileKind kind) {
  std::optional<std::filesystem::path> file = dialogs.OpenFile(parent, LastFolder(ws, kind));
  if (file) RememberFileFolder(ws, kind, *file);
  return file;
}

std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws,
                                                const std::u16string& prompt, FileKind kind) {
  dialogs.Information(parent, prompt);
  return OpenFile(dialogs, parent, ws, kind);
}

ToolDialog::ToolDialog(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs), windows_(windows) {}

bool ToolDialog::DspSet() {
  exec();
  return true;
}

void ToolDialog::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void ToolDialog::AcceptFileDrops(QLineEdit* box, FileKind kind,
                                 std::function<void(const std::filesystem::path&)> take) {
  ui::AcceptFileDrops(box, dialogs_, ws_, kind, std::move(take));
}

}  // namespace tolvik::ui
