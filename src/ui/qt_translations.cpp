#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace tolvik::ui {

bool LoadQtJapanese(QTranslator& translator) {
  // The copy shipped beside the program first: it matches the Qt the program was deployed with.
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
  return translator.load(QStringLiteral("qtbase_ja"), beside) ||
         translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace tolvik::ui
