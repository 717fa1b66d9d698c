/*
 * Stands in for the program's window opener: requests are turned into Opened records, kept until
 * the test calls Take, and passed to onOpen if it is set. The result window takes another path
 * when scripted dialogs were given, because it must come in order with the other boxes.
 */
#include "scripted_window_opener.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::ui::test {

ScriptedWindowOpener::~ScriptedWindowOpener() {
  for (const Opened& o : opened_) ADD_FAILURE() << "a window nobody expected: " << o.window;
}

std::vector<Opened> ScriptedWindowOpener::Take() {
  // The list is emptied as it is handed out, so a second call gives only what was opened in
  // between, and the destructor sees only what was never taken.
  return std::exchange(opened_, {});
}

void ScriptedWindowOpener::Record(Opened opened) {
  // A copy is stored before the callback runs, so windows opened from within it are listed after
  // this one, and the callback's argument stays valid if the list grows.
  opened_.push_back(opened);
  if (onOpen) onOpen(opened);
}

void ScriptedWindowOpener::OpenSyosai(QWidget* parent) {
  Record({"Syosai", {}, parent});
}
void ScriptedWindowOpener::OpenSavePath(QWidget* parent) {
  Record({"SavePath", {}, parent});
}
void ScriptedWindowOpener::OpenOption(QWidget* parent, const std::u16string& shahoFile,
                                      const std::u16string& kokuhoFile) {
  Record({"Option", {shahoFile, kokuhoFile}, parent});
}
void ScriptedWindowOpener::OpenConvert(QWidget* parent) {
  Record({"Convert", {}, parent});
}
void ScriptedWindowOpener::OpenConvert2(QWidget* parent) {
  Record({"Convert2", {}, parent});
}
void ScriptedWindowOpener::OpenFF1(QWidget* parent) {
  Record({"FF1", {}, parent});
}
void ScriptedWindowOpener::OpenReplace(QWidget* parent, int mode, const std::u16string& shahoFile,
                                       const std::u16string& kokuhoFile) {
  Record({"Replace", {IntText(mode), shahoFile, kokuhoFile}, parent});
}
void ScriptedWindowOpener::OpenOYubin(QWidget* parent) {
  Record({"OYubin", {}, parent});
}
void ScriptedWindowOpener::OpenTokutei(QWidget* parent) {
  Record({"Tokutei", {}, parent});
}
void ScriptedWindowOpener::OpenMsg(QWidget* parent, const std::u16string& message, const std::u16string& file1,
                                   const std::u16string& file2, const RunAccount& account) {
  Opened opened{"Msg", {message, file1, file2}, parent, account};
  if (!boxes_) {
    Record(std::move(opened));
    return;
  }
  // The step is used up before the callback, so boxes asked for by a real window opened there
  // match the steps after it.
  boxes_->Next(Box::Result, message, {file1, file2}, account);
  if (onOpen) onOpen(opened);
}
void ScriptedWindowOpener::OpenAccount(QWidget* parent, const RunAccount& account) {
  Record({"Account", {}, parent, account});
}

}  // namespace tolvik::ui::test
