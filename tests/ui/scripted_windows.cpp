/*
 * Records the windows asked for as Opened entries and passes them to onOpen if it is set, without
 * showing any itself. Entries stay until Take collects them, and any left at destruction fail the
 * test. It has no path for the result window and holds no scripted dialogs.
 */
#include "scripted_windows.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/text.h"
#include "core/utf.h"

namespace tolvik::ui::test {

ScriptedWindows::~ScriptedWindows() {
  for (const Opened& o : opened_) ADD_FAILURE() << "a window nobody expected: " << o.window;
}

std::vector<Opened> ScriptedWindows::Take() {
  // Hands out the list and leaves an empty one, so each call covers only the windows opened since
  // the one before.
  return std::exchange(opened_, {});
}

void ScriptedWindows::Record(Opened opened) {
  // Stored before the callback runs, so a window opened from within the callback is listed after
  // the one that caused it.
  opened_.push_back(opened);
  if (onOpen) onOpen(opened);
}

void ScriptedWindows::OpenSyosai(QWidget* parent) {
  Record({"Syosai", {}, parent});
}
void ScriptedWindows::OpenSavePath(QWidget* parent) {
  Record({"SavePath", {}, parent});
}
void ScriptedWindows::OpenOption(QWidget* parent, const std::u16string& pstFile, const std::u16string& pstFile2) {
  Record({"Option", {pstFile, pstFile2}, parent});
}
void ScriptedWindows::OpenConvert(QWidget* parent) {
  Record({"Convert", {}, parent});
}
void ScriptedWindows::OpenConvert2(QWidget* parent) {
  Record({"Convert2", {}, parent});
}
void ScriptedWindows::OpenFF1(QWidget* parent) {
  Record({"FF1", {}, parent});
}
void ScriptedWindows::OpenReplace(QWidget* parent, int pinKbn, const std::u16string& pstFile,
                                  const std::u16string& pstFile2) {
  // The number becomes text so that it fits the list of string arguments; it comes first, before
  // the two file names.
  Record({"Replace", {IntText(pinKbn), pstFile, pstFile2}, parent});
}
void ScriptedWindows::OpenOYubin(QWidget* parent) {
  Record({"OYubin", {}, parent});
}
void ScriptedWindows::OpenTokutei(QWidget* parent) {
  Record({"Tokutei", {}, parent});
}

}  // namespace tolvik::ui::test
