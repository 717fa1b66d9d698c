/*
 * Shows QtDialogs' real message boxes to check their icon, text, buttons and answer, then checks
 * the bytes of a console line. A box call returns once a button is pressed, so a ModalDriver
 * handler is registered beforehand and does its checks and its click from inside the call. The
 * console test needs no driver: it captures standard output around a single call.
 */
#include "ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "modal_driver.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

TEST(QtDialogs, MessageBoxesHaveTheirKindTextAndButtons) {
  UiFolder f;
  QtDialogs dialogs;
  struct Case {
    const char* name;
    std::function<bool()> show;  // the box's answer (true for the boxes without a question)
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    bool answer;
  };
  const std::u16string text = u"テストの文です";
  const Case cases[] = {
      {"warning",
       [&] {
         dialogs.Warning(nullptr, text);
         return true;
       },
       QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, true},
      {"information",
       [&] {
         dialogs.Information(nullptr, text);
         return true;
       },
       QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, true},
      {"error box",
       [&] {
         dialogs.ErrorBox(nullptr, text);
         return true;
       },
       QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, true},
      {"confirmation, Yes", [&] { return dialogs.Confirm(nullptr, text); }, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true},
      {"confirmation, No", [&] { return dialogs.Confirm(nullptr, text); }, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver modal;
    // Registered before c.show(), because the box waits for a button inside that call. In the last
    // row the handler clicks No and Confirm has to return false.
    modal.When("QMessageBox", [&](QDialog& d) {
      auto& box = static_cast<QMessageBox&>(d);
      EXPECT_EQ(Text(box.text()), text);
      EXPECT_EQ(box.icon(), c.icon);
      EXPECT_EQ(box.standardButtons(), c.buttons);
      box.button(c.press)->click();
    });
    EXPECT_EQ(c.show(), c.answer);
  }
}

TEST(QtDialogs, TheConsoleLineGoesToStandardOutputInUtf8) {
  UiFolder f;
  QtDialogs dialogs;
  testing::internal::CaptureStdout();
  dialogs.ConsoleLine(u"Error: 列がありません");
  // The seven Japanese characters take three bytes each, 21 in all. The newline is not in the text
  // passed in, so ConsoleLine has to add it.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error: \xE5\x88\x97\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\n");
}

}  // namespace
}  // namespace tolvik::ui::test
