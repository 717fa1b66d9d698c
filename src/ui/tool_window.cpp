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

std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const std::u16string& prompt) {
  dialogs.Information(parent, prompt);
  return dialogs.OpenFile(parent);
}

std::optional<std::filesystem::path> OpenFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws, FileKind kind) {
  std::optional<std::filesystem::path> file = dialogs.OpenFileIn(parent, LastFolder(ws, kind));
  if (file) RememberFileFolder(ws, kind, *file);
  return file;
}

std::optional<std::filesystem::path> ChooseFile(Dialogs& dialogs, QWidget* parent, const Workspace& ws,
                                                const std::u16string& prompt, FileKind kind) {
  dialogs.Information(parent, prompt);
  return OpenFile(dialogs, parent, ws, kind);
}

ToolDialog::ToolDialog(const Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ws_(ws), dialogs_(dialogs) {}

bool ToolDialog::DspSet() {
  exec();
  return true;
}

void ToolDialog::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

std::optional<std::filesystem::path> ToolDialog::ChooseFile(const std::u16string& prompt) {
  return ui::ChooseFile(dialogs_, this, prompt);
}

std::optional<std::filesystem::path> ToolDialog::ChooseFile(const std::u16string& prompt, FileKind kind) {
  if (dropped_) return std::exchange(dropped_, std::nullopt);
  return ui::ChooseFile(dialogs_, this, ws_, prompt, kind);
}

std::optional<std::filesystem::path> ToolDialog::OpenFile(FileKind kind) {
  if (dropped_) return std::exchange(dropped_, std::nullopt);
  return ui::OpenFile(dialogs_, this, ws_, kind);
}

void ToolDialog::AcceptFileDrops(QLineEdit* box, FileKind kind, QAbstractButton* button) {
  AcceptFileDrops(box, kind, [button] { button->click(); });
}

void ToolDialog::AcceptFileDrops(QLineEdit* box, FileKind kind, std::function<void()> choice) {
  ui::AcceptFileDrops(box, dialogs_, ws_, kind, [this, choice = std::move(choice)](const std::filesystem::path& file) {
    dropped_ = file;
    choice();
    dropped_.reset();  // a choice that never asked leaves nothing for the next one
  });
}

}  // namespace tolvik::ui
