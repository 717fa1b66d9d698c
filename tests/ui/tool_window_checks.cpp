/*
 * Holds a tool window's real widgets against the tables a test passes in: look, position, spoken
 * names and Tab order. Widgets are found by their object names, and the close button BitBtn1 is
 * the fixed point from which the order of the controls is measured.
 */
#include "tool_window_checks.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ui_fixture.h"

namespace tolvik::ui::test {

std::u16string AccessibleName(QWidget* w) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
  return face ? Text(face->text(QAccessible::Name)) : u"<none>";
}

void ExpectToolWindowLook(const QWidget& window, const std::u16string& caption, QSize size) {
  EXPECT_EQ(Text(window.windowTitle()), caption);
  ExpectToolLook(window, size);
  auto* close = Get<QPushButton>(window, "BitBtn1");
  // The & marks the shortcut letter; the spoken name must come without it.
  EXPECT_EQ(Text(close->text()), u"閉じる(&C)");
  EXPECT_EQ(AccessibleName(close), u"閉じる(C)");
  EXPECT_GT(close->x(), window.width() / 2);
  EXPECT_LT(close->y(), 20);
  ExpectUnclipped(window);
}

void ExpectControlsInOrder(const QWidget& window, const std::vector<ControlRow>& rows) {
  const QWidget* previous = Get<QPushButton>(window, "BitBtn1");
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* w = Get<QWidget>(window, row.name);
    EXPECT_TRUE(w->isVisible());
    // The text is read as a Qt property, so labels and buttons need no cast to their own types.
    if (!row.caption.empty()) {
      EXPECT_EQ(Text(w->property("text").toString()), row.caption);
    }
    EXPECT_EQ(AccessibleName(w), row.accessibleName);
    // Below the previous control, or on its row and to its right.
    const QRect at = w->geometry();
    const QRect before = previous->geometry();
    // Controls share a row when the centre of one lies within the height of the one before: with
    // that one from y 40 to 60, a centre at 55 is the same row even if the top edges differ.
    const bool sameRow = at.center().y() >= before.top() && at.center().y() <= before.bottom();
    if (sameRow)
      EXPECT_GE(at.left(), before.right()) << "overlaps or stands left of " << previous->objectName().toStdString();
    else
      EXPECT_GT(at.top(), before.bottom()) << "stands above " << previous->objectName().toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(at)) << "outside the window";
    previous = w;
  }
}

// `names` must not be empty, as its first entry is where the walk starts and ends.
void ExpectTabOrder(QWidget& window, const std::vector<const char*>& names) {
  window.show();
  window.activateWindow();
  // Without an active window there is no focus widget to follow.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Get<QWidget>(window, names.front())->setFocus(Qt::TabFocusReason);
  std::vector<std::string> visited;
  // One round more than there are names, so three controls give four stops and the last one shows
  // the way back to the first.
  for (size_t i = 0; i <= names.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    // An editable combo box hands its focus to its line edit.
    while (focus && focus->parentWidget() != &window) focus = focus->parentWidget();
    visited.push_back(focus ? focus->objectName().toStdString() : "<none>");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  std::vector<std::string> want(names.begin(), names.end());
  want.push_back(names.front());
  EXPECT_EQ(visited, want);
}

}  // namespace tolvik::ui::test
