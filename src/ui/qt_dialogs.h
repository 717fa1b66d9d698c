#pragma once
// The real dialogs of the desktop program: Qt's message boxes, file dialog and folder picker, the
// desktop's viewer for the manual, and standard output.

#include "ui/dialogs.h"

namespace tolvik::ui {

class QtDialogs : public Dialogs {
 public:
  void Warning(QWidget* parent, const std::u16string& text) override;
  void Information(QWidget* parent, const std::u16string& text) override;
  bool Confirm(QWidget* parent, const std::u16string& text) override;
  void ErrorBox(QWidget* parent, const std::u16string& text) override;
  std::optional<std::filesystem::path> OpenFile(QWidget* parent, const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> PickFolder(QWidget* parent, const std::u16string& instruction,
                                                  const std::filesystem::path& start) override;
  void OpenUrl(QWidget* parent, const std::u16string& address) override;
  void ConsoleLine(const std::u16string& text) override;
};

}  // namespace tolvik::ui
