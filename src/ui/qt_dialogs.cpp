/*
 * Puts the program's prompts on screen through Qt's static dialog calls, each of which returns
 * only once the user has answered. A file or folder that was picked comes back as a path with
 * native separators, and a cancelled choice as nullopt, never as an empty path.
 */
#include "ui/qt_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>
#include <string>

#include "ui/window_look.h"

namespace tolvik::ui {

void QtDialogs::Warning(QWidget* parent, const std::u16string& text) {
  QMessageBox::warning(parent, Q(u"警告"), Q(text), QMessageBox::Ok);
}

void QtDialogs::Information(QWidget* parent, const std::u16string& text) {
  QMessageBox::information(parent, Q(u"情報"), Q(text), QMessageBox::Ok);
}

bool QtDialogs::Confirm(QWidget* parent, const std::u16string& text) {
  // Yes is the default button, so Enter confirms; Escape or closing the box counts as No and gives
  // false.
  return QMessageBox::question(parent, Q(u"確認"), Q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void QtDialogs::ErrorBox(QWidget* parent, const std::u16string& text) {
  QMessageBox::critical(parent, Q(u"エラー"), Q(text), QMessageBox::Ok);
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(QWidget* parent, const std::filesystem::path& start) {
  const QString file = QFileDialog::getOpenFileName(parent, QString(), Q(FromPath(start)));
  if (file.isEmpty()) return std::nullopt;
  return ToPath(U(QDir::toNativeSeparators(file)));
}

std::optional<std::filesystem::path> QtDialogs::PickFolder(QWidget* parent, const std::u16string& instruction,
                                                           const std::filesystem::path& start) {
  const QString folder = QFileDialog::getExistingDirectory(parent, Q(instruction), Q(FromPath(start)));
  if (folder.isEmpty()) return std::nullopt;
  return ToPath(U(QDir::toNativeSeparators(folder)));
}

void QtDialogs::OpenUrl(QWidget*, const std::u16string& address) {
  // Text without a scheme becomes a file URL under the current directory, even when no such file
  // exists.
  QDesktopServices::openUrl(QUrl::fromUserInput(Q(address), QDir::currentPath(), QUrl::AssumeLocalFile));
}

void QtDialogs::ConsoleLine(const std::u16string& text) {
  const std::string line = ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  // A redirected stdout is buffered in blocks; without the flush a line could appear late.
  std::fflush(stdout);
}

}  // namespace tolvik::ui
