#pragma once
// Checks the GUI tests of the tool windows share: the look every tool window has, and its controls
// from top to bottom with their captions and the names a screen reader reads.

#include <QSize>
#include <QWidget>
#include <string>
#include <vector>

namespace tolvik::ui::test {

// What a screen reader calls the control.
std::u16string AccessibleName(QWidget* w);

// The caption, the look of every tool window at the client area `size`, the close button top right
// and every caption unclipped.
void ExpectToolWindowLook(const QWidget& window, const std::u16string& caption, QSize size);

struct ControlRow {
  const char* name;
  std::u16string caption;         // empty: a box without a caption
  std::u16string accessibleName;  // the caption, or the caption of the label that names the box
};
// The controls top to bottom (a row read left to right), inside the window, every caption unclipped.
void ExpectControlsInOrder(const QWidget& window, const std::vector<ControlRow>& rows);

// Shows and activates the window, then walks it with the Tab key from `names[0]`: the focus must visit
// `names` in that order and come back to the first.
void ExpectTabOrder(QWidget& window, const std::vector<const char*>& names);

}  // namespace tolvik::ui::test
