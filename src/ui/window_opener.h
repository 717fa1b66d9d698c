#pragma once
// Every window that a button or a run opens is opened through the WindowOpener, as every box goes
// through Dialogs: QtWindowOpener creates the window anew and shows it modally over `parent`; the
// GUI tests pass a scripted one that records which window was asked for with what.

#include <string>

#include "core/run/run_account.h"

class QWidget;

namespace tolvik::ui {

class WindowOpener {
 public:
  virtual ~WindowOpener() = default;

  virtual void OpenSyosai(QWidget* parent) = 0;    // 詳細設定
  virtual void OpenSavePath(QWidget* parent) = 0;  // 保存先設定
  // The tool menu with the main window's two claim paths as they stand.
  virtual void OpenOption(QWidget* parent, const std::u16string& shahoFile, const std::u16string& kokuhoFile) = 0;

  virtual void OpenConvert(QWidget* parent) = 0;
  virtual void OpenConvert2(QWidget* parent) = 0;
  virtual void OpenFF1(QWidget* parent) = 0;
  // Mode 1 replaces in an export file, mode 2 in the two claim files.
  virtual void OpenReplace(QWidget* parent, int mode, const std::u16string& shahoFile,
                           const std::u16string& kokuhoFile) = 0;
  virtual void OpenOYubin(QWidget* parent) = 0;
  virtual void OpenTokutei(QWidget* parent) = 0;

  // The result window (TfrmMsg.DspSet) with a run's message, the bare names of its outputs and
  // what the run did.
  virtual void OpenMsg(QWidget* parent, const std::u16string& message, const std::u16string& file1,
                       const std::u16string& file2, const RunAccount& account) = 0;
  // The whole of a run's account, its lists included, to read and to copy (from the result window).
  virtual void OpenAccount(QWidget* parent, const RunAccount& account) = 0;
};

}  // namespace tolvik::ui
