#include "ui/tool_window.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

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

}  // namespace tolvik::ui
