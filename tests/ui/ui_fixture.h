#pragma once
// What the GUI tests share: a program folder and a Downloads folder in a fresh temporary folder,
// controls found by their object names, and the settings file read back.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/run/workspace.h"
#include "support/temp_dir.h"

namespace tolvik::ui::test {

struct UiFolder {
  tolvik::test::TempDir dir;
  Workspace ws;
  UiFolder();
  std::filesystem::path Program(const std::filesystem::path& name) const { return ws.programDir / name; }
  std::filesystem::path Downloads(const std::filesystem::path& name) const { return ws.downloadsDir / name; }
  // A setting as the program reads it.
  std::u16string Setting(std::u16string_view key, std::u16string_view def = u"<missing>") const;
  void Set(std::u16string_view key, std::u16string_view value) const;
  // What the program folder holds besides the settings file (which the file choices write to).
  std::vector<std::string> ProgramOutputs() const;
};

// The control named `name` in `window`; a missing one fails the test.
template <class T>
T* Get(const QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (!control) {
    ADD_FAILURE() << window.objectName().toStdString() << " has no " << name;
    throw std::runtime_error("missing control");
  }
  return control;
}

std::u16string Text(const QString& text);

// The look every window but the result window shares: the client area `size`, fixed; the close box
// as the only title-bar button; Segoe UI at 9 points with a Japanese font behind it.
void ExpectToolLook(const QWidget& window, QSize size);

// Every caption of a button or a label fits its control in the font the window uses.
void ExpectUnclipped(const QWidget& window);

}  // namespace tolvik::ui::test
