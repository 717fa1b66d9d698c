/*
 * Binds the window seam to the program's real windows, so code that holds only a WindowOpener can
 * open them. One workspace and one set of dialogs are shared by the windows it opens, and the
 * opener keeps no other state between calls.
 */
#pragma once
// The real windows: each call creates its window anew, shows it modally and releases it when closed.

#include "core/run/workspace.h"
#include "ui/dialogs.h"
#include "ui/window_opener.h"

namespace tolvik::ui {

class QtWindowOpener : public WindowOpener {
 public:
  // Both arguments are kept by reference, not copied: they must outlive the opener and any window
  // it has open.
  QtWindowOpener(const Workspace& ws, Dialogs& dialogs) : ws_(ws), dialogs_(dialogs) {}

  void OpenSyosai(QWidget* parent) override;
  void OpenSavePath(QWidget* parent) override;
  void OpenOption(QWidget* parent, const std::u16string& shahoFile, const std::u16string& kokuhoFile) override;
  void OpenConvert(QWidget* parent) override;
  void OpenConvert2(QWidget* parent) override;
  void OpenFF1(QWidget* parent) override;
  void OpenReplace(QWidget* parent, int mode, const std::u16string& shahoFile,
                   const std::u16string& kokuhoFile) override;
  void OpenOYubin(QWidget* parent) override;
  void OpenTokutei(QWidget* parent) override;
  void OpenMsg(QWidget* parent, const std::u16string& message, const std::u16string& file1, const std::u16string& file2,
               const RunAccount& account) override;
  void OpenAccount(QWidget* parent, const RunAccount& account) override;

 private:
  const Workspace& ws_;
  Dialogs& dialogs_;
};

}  // namespace tolvik::ui
