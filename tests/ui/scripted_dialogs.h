#pragma once
// The dialogs of the GUI tests: every box a window asks for must be the next step of the test's
// script (its kind and text), is answered from it and recorded; anything else fails the test, and
// so does a box asked for while the wait cursor is up. The result window, which comes between a
// run's boxes, is a step of the same script (the scripted window opener hands it here).

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/run/run_account.h"
#include "ui/dialogs.h"

namespace tolvik::ui::test {

enum class Box { Warning, Information, Confirmation, Error, OpenFile, PickFolder, Result, OpenUrl, Console };

struct Step {
  Box box;
  std::optional<std::u16string> text;         // the expected text; nullopt takes any
  bool yes = false;                           // a confirmation's answer
  std::optional<std::filesystem::path> path;  // the file or folder chosen; nullopt cancels
};

Step Warn(std::u16string text);
Step Info(std::u16string text);
Step Ask(std::u16string text, bool yes);
Step Fails();                                          // the error box, whatever its text
Step Open(std::optional<std::filesystem::path> file);  // nullopt: the user cancels
Step Folder(std::u16string instruction, std::optional<std::filesystem::path> folder);
Step Result(std::u16string message);
Step Url(std::u16string address);
Step Console(std::u16string line);  // a line on standard output

// What a window asked: the box, its text, and its details (the start folder of the folder picker
// and of a file dialog, the result window's two file names and the run's account).
struct Call {
  Box box;
  std::u16string text;
  std::vector<std::u16string> details;
  RunAccount account = {};
};

class ScriptedDialogs : public Dialogs {
 public:
  ScriptedDialogs() = default;
  explicit ScriptedDialogs(std::vector<Step> script);
  ~ScriptedDialogs() override;  // fails the test when a step was never asked for

  void Expect(std::vector<Step> steps);

  std::vector<Call> calls;

  // Takes the next step of the script, which must be a `box` with `text`, and records the call.
  Step Next(Box box, const std::u16string& text, std::vector<std::u16string> details = {}, RunAccount account = {});

  void Warning(QWidget* parent, const std::u16string& text) override;
  void Information(QWidget* parent, const std::u16string& text) override;
  bool Confirm(QWidget* parent, const std::u16string& text) override;
  void ErrorBox(QWidget* parent, const std::u16string& text) override;
  std::optional<std::filesystem::path> OpenFile(QWidget* parent, const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> PickFolder(QWidget* parent, const std::u16string& instruction,
                                                  const std::filesystem::path& start) override;
  void OpenUrl(QWidget* parent, const std::u16string& address) override;
  void ConsoleLine(const std::u16string& text) override;

 private:
  std::deque<Step> script_;
};

}  // namespace tolvik::ui::test
