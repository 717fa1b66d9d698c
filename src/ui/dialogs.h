#pragma once
// Everything a window asks of the user outside its own controls and windows goes through Dialogs:
// the message boxes, the error box, the file and folder choosers, the shell's "open" and the
// program's standard output. QtDialogs shows the real ones; the GUI tests pass a scripted one that
// answers from a queue. Windows, the result window among them, open through the WindowOpener.

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace tolvik::ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A warning with an OK button: missing or unusable input.
  virtual void Warning(QWidget* parent, const std::u16string& text) = 0;
  // An information with an OK button: a prompt before a file choice.
  virtual void Information(QWidget* parent, const std::u16string& text) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool Confirm(QWidget* parent, const std::u16string& text) = 0;
  // The error box for an unexpected failure; the program keeps running.
  virtual void ErrorBox(QWidget* parent, const std::u16string& text) = 0;

  // The file-open dialog (no filter, no title of its own) starting in the folder `start` (its own
  // start when `start` is empty); nullopt when cancelled.
  virtual std::optional<std::filesystem::path> OpenFile(QWidget* parent, const std::filesystem::path& start) = 0;
  // The folder picker with its instruction line, starting in `start`; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> PickFolder(QWidget* parent, const std::u16string& instruction,
                                                          const std::filesystem::path& start) = 0;

  // Hands an address or a file to the desktop's standard viewer; the outcome is not examined.
  virtual void OpenUrl(QWidget* parent, const std::u16string& address) = 0;

  // A line on the program's standard output, where a tool reports to a console.
  virtual void ConsoleLine(const std::u16string& text) = 0;
};

}  // namespace tolvik::ui
