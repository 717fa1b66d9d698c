// Qt's own dialogs speak Japanese like the rest of the program: a fresh machine without Qt's
// translations, or a Windows program folder without its "translations" folder, fails here.

#include "ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "modal_driver.h"
#include "ui/qt_dialogs.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

// Qt's texts for the time of one test, as the program installs them at start.
class Japanese {
 public:
  Japanese() { loaded_ = LoadQtJapanese(translator_) && QApplication::installTranslator(&translator_); }
  ~Japanese() { QApplication::removeTranslator(&translator_); }
  bool loaded() const { return loaded_; }

 private:
  QTranslator translator_;
  bool loaded_ = false;
};

// A caption without its keyboard mnemonic: "はい(&Y)" -> "はい".
std::u16string Caption(const QString& text) {
  QString plain = text;
  plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
  return Text(plain);
}

TEST(QtTranslations, AConfirmationAnswersWithJapaneseButtons) {
  Japanese japanese;
  ASSERT_TRUE(japanese.loaded()) << "Qt's Japanese texts (qtbase_ja.qm) are not installed";
  UiFolder f;
  QtDialogs dialogs;
  ModalDriver modal;
  modal.When("QMessageBox", [](QDialog& d) {
    auto& box = static_cast<QMessageBox&>(d);
    EXPECT_EQ(Caption(box.button(QMessageBox::Yes)->text()), u"はい");
    EXPECT_EQ(Caption(box.button(QMessageBox::No)->text()), u"いいえ");
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(dialogs.Confirm(nullptr, u"よろしいですか？"));
}

TEST(QtTranslations, TheFileDialogSpeaksJapanese) {
  Japanese japanese;
  ASSERT_TRUE(japanese.loaded()) << "Qt's Japanese texts (qtbase_ja.qm) are not installed";
  UiFolder f;
  QtDialogs dialogs;
  ModalDriver modal;
  modal.When("QFileDialog", [](QDialog& d) {
    auto* buttons = Get<QDialogButtonBox>(d, "buttonBox");
    EXPECT_EQ(Caption(buttons->button(QDialogButtonBox::Open)->text()), u"開く");
    EXPECT_EQ(Caption(buttons->button(QDialogButtonBox::Cancel)->text()), u"キャンセル");
    const std::pair<const char*, std::u16string> labels[] = {
        {"lookInLabel", u"アドレス:"}, {"fileNameLabel", u"ファイル名:"}, {"fileTypeLabel", u"ファイルの種類:"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(Caption(Get<QLabel>(d, name)->text()), text) << name;
    buttons->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(dialogs.OpenFile(nullptr, {}), std::nullopt);
}

}  // namespace
}  // namespace tolvik::ui::test
