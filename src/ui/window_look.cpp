/*
 * Gives a window its font, fixed size, title bar and position, and shows the wait cursor while a
 * WaitCursor object lives. ApplyWindowLook takes its font from WindowFont, which asks
 * JapaneseFamily for a fallback among the installed fonts. It freezes the size the window already
 * has, so the layout must be set up first.
 */
#include "ui/window_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace tolvik::ui {

PathBox Box(const QLineEdit* edit) {
  return PathBox(U(edit->text()));
}

namespace {

// The platform's own Japanese user-interface fonts first, then the common free ones.
constexpr const char* kJapaneseFamilies[] = {"Yu Gothic UI",     "Meiryo UI",    "Meiryo",      "MS UI Gothic",
                                             "Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAPGothic",
                                             "TakaoPGothic",     "VL PGothic"};

QString JapaneseFamily() {
  const QStringList installed = QFontDatabase::families(QFontDatabase::Japanese);
  for (const char* family : kJapaneseFamilies)
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) return QString::fromLatin1(family);
  // With no preferred family installed, the first Japanese one without Serif or Mono in its name
  // serves. An empty result leaves WindowFont with the requested family alone.
  for (const QString& family : installed)
    if (!family.contains(QStringLiteral("Serif")) && !family.contains(QStringLiteral("Mono"))) return family;
  return {};
}

}  // namespace

QFont WindowFont(const QString& family, int points) {
  QFont font;
  QStringList families{family};
  if (QString japanese = JapaneseFamily(); !japanese.isEmpty()) families << japanese;
  font.setFamilies(families);
  font.setPointSize(points);
  return font;
}

void ApplyWindowLook(QWidget* window, const QString& family, int points) {
  window->setFont(WindowFont(family, points));
  window->setFixedSize(window->size());
  // The mask keeps the window type and drops every earlier hint.
  Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
  window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CenterOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame is centred, title bar included, and move() places the frame's corner too.
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
// Qt stacks override cursors, so each object undoes its own.
WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace tolvik::ui
