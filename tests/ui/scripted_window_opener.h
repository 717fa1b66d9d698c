#pragma once
// The windows of the GUI tests: a window asked for is recorded with its arguments (and, where the
// test says so, handed on); the test takes what was opened, and one it never took fails it. The
// result window is a step of the scripted dialogs given, in the order of the run's boxes.

#include <functional>
#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "ui/window_opener.h"

namespace tolvik::ui::test {

struct Opened {
  std::string window;  // "Syosai", "Option", "Replace", ..., "Msg" (the result window), "Account"
  std::vector<std::u16string> args;
  QWidget* parent = nullptr;
  RunAccount account = {};  // the result window's and the details view's
  bool operator==(const Opened& other) const { return window == other.window && args == other.args; }
};

class ScriptedWindowOpener : public WindowOpener {
 public:
  ScriptedWindowOpener() = default;
  // The result window becomes the next step of `boxes`' script (Result(message), its two names as
  // the call's details, the account as its account) and is not recorded.
  explicit ScriptedWindowOpener(ScriptedDialogs& boxes) : boxes_(&boxes) {}
  ~ScriptedWindowOpener() override;  // fails the test for a window opened that the test did not take

  // What was opened since the last call, in order.
  std::vector<Opened> Take();

  // Runs after a window is recorded or, for the result window, after its step; for instance to open
  // the real one.
  std::function<void(const Opened&)> onOpen;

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
  void Record(Opened opened);

  ScriptedDialogs* boxes_ = nullptr;
  std::vector<Opened> opened_;
};

}  // namespace tolvik::ui::test
