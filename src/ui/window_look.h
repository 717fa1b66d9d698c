#pragma once
// What every window of the program shares: the font with its Japanese fallback, the fixed client
// area with the close box as the only title-bar button, centring on the screen, the wait cursor,
// text conversion, and the error box for an unexpected failure, with the one way a control's signal
// reaches its handler under it.

#include <QAbstractButton>
#include <QFont>
#include <QObject>
#include <QString>
#include <exception>
#include <string>
#include <string_view>

#include "core/files/error.h"
#include "core/run/path_box.h"
#include "core/text/utf.h"
#include "ui/dialogs.h"

class QLineEdit;
class QWidget;

namespace tolvik::ui {

inline QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string U(const QString& text) {
  return text.toStdU16String();
}
// A path box's text as it stands, for the routine behind a button.
PathBox Box(const QLineEdit* edit);

// `family` at `points`, with the system's Japanese font behind it for the glyphs it lacks.
QFont WindowFont(const QString& family, int points);

// The look of every window: `family` at `points`, the designed size as a fixed client area, and a
// title bar with the close box only.
void ApplyWindowLook(QWidget* window, const QString& family, int points);

// Puts a window in the middle of its screen's available area.
void CenterOnScreen(QWidget* window);

// The wait cursor for as long as a run works.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs a handler's work; an unexpected failure ends the work and reaches the user in the error box,
// and the program goes on.
template <class Action>
void Guarded(Dialogs& dialogs, QWidget* parent, Action&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    dialogs.ErrorBox(parent, ErrorText(e));
  }
}

// Connects `signal` of `sender` to `handler` of `window`, guarded: a failure the handler lets
// through ends in the error box, and the window goes on.
template <class Sender, class Signal, class Window, class... Args>
void ConnectGuarded(Dialogs& dialogs, Sender* sender, Signal signal, Window* window, void (Window::*handler)(Args...)) {
  QObject::connect(sender, signal, window, [&dialogs, window, handler](Args... args) {
    Guarded(dialogs, window, [&] { (window->*handler)(args...); });
  });
}

// A button's click to its handler (`Button1Click`), guarded.
template <class Window>
void OnClick(Dialogs& dialogs, Window* window, QAbstractButton* button, void (Window::*handler)()) {
  ConnectGuarded(dialogs, button, &QAbstractButton::clicked, window, handler);
}

}  // namespace tolvik::ui
