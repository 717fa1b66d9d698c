#include "ui/option_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "tool_window_checks.h"
#include "ui/main_window.h"
#include "ui/qt_window_opener.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

struct MenuButton {
  const char* name;
  std::u16string caption;
  Opened opens;        // with the paths "社保" and "国保" handed to the menu
  const char* window;  // the real window's object name
};

// Top to bottom.
const MenuButton kMenu[] = {
    {"Button1", u"KAVELコンバーター", {"Convert", {}}, "frmConvert"},
    {"Button3", u"KAVELコンバーター２", {"Convert2", {}}, "frmConvert2"},
    {"Button4", u"FF1連携", {"FF1", {}}, "frmFF1MergeVCL2"},
    {"Button2", u"リプレース", {"Replace", {u"1", u"", u""}}, "frmReplace"},
    {"Button5", u"リプレース２", {"Replace", {u"2", u" 社保 ", u""}}, "frmReplace"},
    {"Button6", u"郵便番号変換", {"OYubin", {}}, "frmOYubin"},
    {"Button7", u"特定健診取込", {"Tokutei", {}}, "frmTokutei"},
};

TEST(OptionWindow, SevenButtonsInOneCentredColumnAndTheCloseButtonTopRight) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmOption frm(f.ws, dialogs, windows);
  frm.show();

  EXPECT_EQ(Text(frm.windowTitle()), u"オプション");
  ExpectToolLook(frm, QSize(348, 380));

  auto* close = Get<QPushButton>(frm, "BitBtn1");
  EXPECT_EQ(Text(close->text()), u"閉じる(&C)");
  EXPECT_EQ(AccessibleName(close), u"閉じる(C)");
  EXPECT_GT(close->x(), frm.width() / 2);
  EXPECT_LT(close->y(), 20);
  EXPECT_FALSE(close->icon().isNull());

  int bottom = close->geometry().bottom();
  for (const MenuButton& b : kMenu) {
    SCOPED_TRACE(b.name);
    auto* button = Get<QPushButton>(frm, b.name);
    EXPECT_EQ(Text(button->text()), b.caption);
    EXPECT_EQ(AccessibleName(button), b.caption);
    EXPECT_EQ(button->size(), QSize(153, 41));
    EXPECT_LE(std::abs(button->geometry().center().x() - frm.width() / 2), 1) << "not centred";
    EXPECT_GT(button->y(), bottom) << "out of order or overlapping";
    bottom = button->geometry().bottom();
  }
  EXPECT_LT(bottom, frm.height());
  ExpectUnclipped(frm);
}

TEST(OptionWindow, EveryButtonOpensItsWindowAndTheCloseButtonCloses) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmOption frm(f.ws, dialogs, windows);
  frm.mstFile1 = u" 社保 ";  // as the table's openings have it
  frm.show();
  std::vector<Opened> want;
  for (const MenuButton& b : kMenu) {
    auto* button = Get<QPushButton>(frm, b.name);
    EXPECT_TRUE(button->isEnabled()) << b.name;
    button->click();
    want.push_back(b.opens);
  }
  EXPECT_EQ(windows.Take(), want);
  Get<QPushButton>(frm, "BitBtn1")->click();
  EXPECT_FALSE(frm.isVisible());

  // Alt+C closes it as well.
  frm.show();
  frm.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  QTest::keyClick(&frm, Qt::Key_C, Qt::AltModifier);
  for (int i = 0; i < 100 && frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(frm.isVisible());
}

// What each button asks for once its window exists (the tool windows enable their own buttons).
TEST(OptionWindow, EachButtonOpensItsWindowWithTheClaimPathsTheMenuWasGiven) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmOption frm(f.ws, dialogs, windows);
  windows.onOpen = [&](const Opened& opened) { EXPECT_EQ(opened.parent, &frm); };
  // While the menu is up (DspSet shows it modally): every button, then the close button.
  QTimer::singleShot(0, &frm, [&] {
    EXPECT_TRUE(frm.isVisible());
    for (const MenuButton& b : kMenu) {
      auto* button = Get<QPushButton>(frm, b.name);
      button->setEnabled(true);
      button->click();
    }
    Get<QPushButton>(frm, "BitBtn1")->click();
  });
  EXPECT_TRUE(frm.DspSet(u" 社保 ", u""));
  EXPECT_EQ(frm.mstFile1, u" 社保 ");
  EXPECT_EQ(frm.mstFile2, u"");
  std::vector<Opened> want;
  for (const MenuButton& b : kMenu) want.push_back(b.opens);
  EXPECT_EQ(windows.Take(), want);
}

// The real way in: the main window's "オプション" creates the menu and shows it modally over itself.
TEST(OptionWindow, OpensFromTheMainWindowWithItsTwoPathBoxes) {
  UiFolder f;
  ScriptedDialogs dialogs;
  QtWindowOpener windows(f.ws, dialogs);
  TfrmMain frmMain(f.ws, dialogs, windows);
  frmMain.show();
  Get<QLineEdit>(frmMain, "Edit1")->setText(QStringLiteral(" C:\\社保.UKE"));
  ModalDriver modal;
  modal.When("frmOption", [&](QDialog& d) {
    auto* menu = qobject_cast<TfrmOption*>(&d);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWidget(), &frmMain);
    EXPECT_EQ(menu->mstFile1, u" C:\\社保.UKE");
    EXPECT_EQ(menu->mstFile2, u"");
    Get<QPushButton>(d, "BitBtn1")->click();
  });
  Get<QPushButton>(frmMain, "Button6")->click();
}

// From the main window through the real window seam: every window of the menu opens over the menu,
// modally, with its caption, and its close button brings the user back to the menu.
TEST(OptionWindow, EndToEndTheMenuOpensEachRealWindow) {
  UiFolder f;
  ScriptedDialogs dialogs;
  QtWindowOpener windows(f.ws, dialogs);
  TfrmMain frmMain(f.ws, dialogs, windows);
  frmMain.show();
  ModalDriver modal;
  int opened = 0;
  modal.When("frmOption", [&](QDialog& menu) {
    for (const MenuButton& b : kMenu) {
      SCOPED_TRACE(b.name);
      modal.When(b.window, [&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), &menu);
        EXPECT_EQ(Text(d.windowTitle()), b.caption);
        ++opened;
        Get<QPushButton>(d, "BitBtn1")->click();
      });
      Get<QPushButton>(menu, b.name)->click();
      EXPECT_TRUE(menu.isVisible());
    }
    Get<QPushButton>(menu, "BitBtn1")->click();
  });
  Get<QPushButton>(frmMain, "Button6")->click();
  EXPECT_EQ(opened, static_cast<int>(std::size(kMenu)));
}

}  // namespace
}  // namespace tolvik::ui::test
