#pragma once
// What a screen reader is told about the program's windows beyond Qt's own accessible interfaces,
// the same to the Linux (AT-SPI) and the Windows (UI Automation) bridges:
// - a drop-down's name is its label's caption (its accessibleName, else its buddy label's caption)
//   and its value is its current text; Qt's own interface names it by its text on Linux;
// - the main window, a plain top-level widget, is a window (Qt calls it a client area, which AT-SPI
//   reads as a filler that is not announced when it opens);
// - the edit field of a drop-down that can be typed in holds the focus with it and is read by its
//   name;
// - a label may name several drop-downs at once (a label's buddy is one control).

#include <initializer_list>

class QLabel;
class QWidget;

namespace tolvik::ui {

// Installs the interfaces above for every window created afterwards; once is enough.
void InstallAccessibleInterfaces();

// Names the edit fields of the drop-downs of `window` by their drop-downs, once its layout is set up.
void NameDropDownEdits(QWidget* window);

// `label` labels each of `controls` for a screen reader, beside the control's own name.
void LinkLabel(QLabel* label, std::initializer_list<QWidget*> controls);

}  // namespace tolvik::ui
