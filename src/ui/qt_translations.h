#pragma once
// Qt's own texts in Japanese (the buttons of message boxes, the file dialog), as every other text of
// the program is.

#include <QTranslator>

namespace tolvik::ui {

// Loads Qt's Japanese texts into `translator`: from a "translations" folder beside the program (as
// the Windows program folder holds them), else from Qt's installation. False when neither has them.
bool LoadQtJapanese(QTranslator& translator);

}  // namespace tolvik::ui
