/*
 * Plays the user in the GUI tests: a queue of expected steps is filled by the constructor or
 * Expect, and the box methods all go through Next, which takes the front step, compares it and
 * gives back its answer. Failures are reported without stopping the test, so a window under test
 * gets an answer even when it asks for the wrong thing. Calls are kept in `calls` for closer
 * checks, and steps still queued at destruction are failures too.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "core/text/utf.h"

namespace tolvik::ui::test {

namespace {

// There is no default case; a Box value without a case of its own would show up as "?" in the
// failure messages.
const char* BoxName(Box box) {
  switch (box) {
    case Box::Warning:
      return "warning";
    case Box::Information:
      return "information";
    case Box::Confirmation:
      return "confirmation";
    case Box::Error:
      return "error box";
    case Box::OpenFile:
      return "file-open dialog";
    case Box::PickFolder:
      return "folder picker";
    case Box::Result:
      return "result window";
    case Box::OpenUrl:
      return "open address";
    case Box::Console:
      return "standard-output line";
  }
  return "?";
}

}  // namespace

Step Warn(std::u16string text) {
  return {Box::Warning, std::move(text), false, std::nullopt};
}
Step Info(std::u16string text) {
  return {Box::Information, std::move(text), false, std::nullopt};
}
Step Ask(std::u16string text, bool yes) {
  return {Box::Confirmation, std::move(text), yes, std::nullopt};
}
Step Fails() {
  return {Box::Error, std::nullopt, false, std::nullopt};
}
// No text is expected, as a file dialog has none. The start path isn't matched either; a test that
// cares reads it from the recorded call's details.
Step Open(std::optional<std::filesystem::path> file) {
  return {Box::OpenFile, std::nullopt, false, std::move(file)};
}
Step Folder(std::u16string instruction, std::optional<std::filesystem::path> folder) {
  return {Box::PickFolder, std::move(instruction), false, std::move(folder)};
}
Step Result(std::u16string message) {
  return {Box::Result, std::move(message), false, std::nullopt};
}
Step Url(std::u16string address) {
  return {Box::OpenUrl, std::move(address), false, std::nullopt};
}
Step Console(std::u16string line) {
  return {Box::Console, std::move(line), false, std::nullopt};
}

ScriptedDialogs::ScriptedDialogs(std::vector<Step> script) {
  Expect(std::move(script));
}

// Runs when the test's scope ends, so the object must be destroyed while its test is still running
// for the failure to count there. A step that takes any text is printed as "*".
ScriptedDialogs::~ScriptedDialogs() {
  for (const Step& step : script_)
    ADD_FAILURE() << "expected a " << BoxName(step.box) << " that never came: " << ToUtf8(step.text.value_or(u"*"));
}

void ScriptedDialogs::Expect(std::vector<Step> steps) {
  for (Step& step : steps) script_.push_back(std::move(step));
}

Step ScriptedDialogs::Next(Box box, const std::u16string& text, std::vector<std::u16string> details,
                           RunAccount account) {
  // Recorded before any check, so `calls` also holds the boxes that fail. Details and account are
  // only stored, never compared with the step.
  calls.push_back({box, text, std::move(details), std::move(account)});
  // Console lines are exempt: they wait for no user, so they may come while the wait cursor is up.
  if (box != Box::Console && QGuiApplication::overrideCursor())
    ADD_FAILURE() << "a " << BoxName(box) << " under the wait cursor: " << ToUtf8(text);
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << BoxName(box) << ": " << ToUtf8(text);
    return {box, std::nullopt, false, std::nullopt};  // a No, a cancel
  }
  // The step is removed before it is compared, so a mismatch uses it up. With the script Info(A),
  // Result(B), a warning A fails against the first step, and a following result B still matches.
  // The mismatch itself is answered like a No or a cancel.
  Step step = std::move(script_.front());
  script_.pop_front();
  if (step.box != box || (step.text && *step.text != text)) {
    ADD_FAILURE() << "expected a " << BoxName(step.box) << " \"" << ToUtf8(step.text.value_or(u"*")) << "\", got a "
                  << BoxName(box) << " \"" << ToUtf8(text) << "\"";
    return {box, std::nullopt, false, std::nullopt};
  }
  return step;
}

void ScriptedDialogs::Warning(QWidget*, const std::u16string& text) {
  Next(Box::Warning, text);
}
void ScriptedDialogs::Information(QWidget*, const std::u16string& text) {
  Next(Box::Information, text);
}
bool ScriptedDialogs::Confirm(QWidget*, const std::u16string& text) {
  return Next(Box::Confirmation, text).yes;
}
void ScriptedDialogs::ErrorBox(QWidget*, const std::u16string& text) {
  // Fails() accepts any text, so an empty one has to be caught here.
  EXPECT_FALSE(text.empty()) << "an error box without a text";
  Next(Box::Error, text);
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFile(QWidget*, const std::filesystem::path& start) {
  return Next(Box::OpenFile, u"", {FromPath(start)}).path;
}

std::optional<std::filesystem::path> ScriptedDialogs::PickFolder(QWidget*, const std::u16string& instruction,
                                                                 const std::filesystem::path& start) {
  return Next(Box::PickFolder, instruction, {FromPath(start)}).path;
}

void ScriptedDialogs::OpenUrl(QWidget*, const std::u16string& address) {
  Next(Box::OpenUrl, address);
}

void ScriptedDialogs::ConsoleLine(const std::u16string& text) {
  Next(Box::Console, text);
}

}  // namespace tolvik::ui::test
