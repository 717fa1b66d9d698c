/*
 * Drives TfrmMain through its real widgets, found by object name, while scripted dialogs and a
 * scripted window opener record or answer what it asks for. A UiFolder is built before each window
 * because the window works from its workspace, whose settings file carries the mode from one
 * window to the next. Closing writes CB1 there, and the next window built on the same folder reads
 * it back. The tests therefore set the file, build, show, act and close in that order.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/text/text.h"
#include "core/text/utf.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "tool_window_checks.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

// Indexed by the mode box's item index, so the order is part of what is tested. Modes 1 and 2 are
// the ones that show the position boxes.
constexpr const char16_t* kModes[] = {u"記号「-」「*」「/」より後を除去する", u"指定の位置の文字以外を除去する",
                                      u"指定位置以外を除去(空白込み)"};

// Typing as the user does, characters beyond ASCII included.
void Type(QWidget* box, const QString& text) {
  // The text goes in as one press with no real key code, so a whole Japanese caption can be
  // entered at once.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  // sendEvent delivers before it returns, so callers can check the result on the next line, and
  // the event may live on the stack.
  QApplication::sendEvent(box, &press);
}

// The table is walked top to bottom. A control whose centre lies above that of the one before it
// fails, while equal centres pass, so controls on one row can follow each other.
TEST(MainWindow, ShowsEveryControlInOrderWithItsCaptionAndSize) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();

  EXPECT_EQ(Text(frm.windowTitle()), u"KAVELサポートツール");
  ExpectToolLook(frm, QSize(348, 412));

  struct Control {
    const char* name;
    std::u16string caption;
    int width;                   // 0: not fixed
    std::u16string readAs = {};  // what a screen reader calls a box; empty: its caption
  };
  const Control table[] = {
      {"Button5", u"マニュアル", 0},
      {"BitBtn1", u"閉じる(&C)", 0, u"閉じる(C)"},
      {"Button3", u"ファイル選択", 201},
      {"Label2", u"社保レセ電データ：", 0},
      {"Edit1", u"", 160, u"社保レセ電データ："},
      {"Label3", u"国保レセ電データ：", 0},
      {"Edit2", u"", 160, u"国保レセ電データ："},
      {"Button1", u"レセ電データ匿名化", 201},
      {"Button2", u"レセ電データ枝番除去", 201},
      {"ComboBox1", u"", 0, u"枝番除去の方法"},
      {"Edit4", u"", 50, u"番目から"},
      {"Label4", u"番目から", 0},
      {"Edit5", u"", 50, u"番目"},
      {"Label5", u"番目", 0},
      {"Button4", u"詳細設定", 201},
      {"Button6", u"オプション", 201},
      {"Label8", u"Ver.1.1.0.17", 0},
  };
  int top = 0;
  for (const Control& c : table) {
    SCOPED_TRACE(c.name);
    QWidget* w = Get<QWidget>(frm, c.name);
    // Boxes have an empty caption here and skip this check. Reading the "text" property lets
    // labels and buttons share one line without casts.
    if (!c.caption.empty()) {
      EXPECT_EQ(Text(w->property("text").toString()), c.caption);
    }
    if (c.width) {
      EXPECT_EQ(w->width(), c.width);
    }
    // Button5 has no readAs and must be read by its own caption; Edit1 has no caption and must be
    // read by the text of Label2 beside it.
    EXPECT_EQ(AccessibleName(w), c.readAs.empty() ? c.caption : c.readAs);
    EXPECT_GE(w->geometry().center().y(), top) << "out of order";
    top = w->geometry().center().y();
    EXPECT_TRUE(QRect(QPoint(0, 0), frm.size()).contains(w->geometry()));
  }
  ExpectUnclipped(frm);

  // Rows: a label left of its box, a position label after its box, the close button right of the manual's.
  EXPECT_LE(Get<QWidget>(frm, "Label2")->geometry().right(), Get<QWidget>(frm, "Edit1")->x());
  EXPECT_LE(Get<QWidget>(frm, "Label3")->geometry().right(), Get<QWidget>(frm, "Edit2")->x());
  EXPECT_GE(Get<QWidget>(frm, "Label4")->x(), Get<QWidget>(frm, "Edit4")->geometry().right());
  EXPECT_GE(Get<QWidget>(frm, "Label5")->x(), Get<QWidget>(frm, "Edit5")->geometry().right());
  EXPECT_GT(Get<QWidget>(frm, "BitBtn1")->x(), frm.width() / 2);
  // The version label sits in the bottom 40 pixels: at a height of 412 its lower edge must lie
  // below 372.
  EXPECT_GT(Get<QWidget>(frm, "Label8")->geometry().bottom(), frm.height() - 40);

  EXPECT_TRUE(Get<QPushButton>(frm, "Button6")->isEnabled());
  auto* mode = Get<QComboBox>(frm, "ComboBox1");
  EXPECT_TRUE(mode->isEditable());
  ASSERT_EQ(mode->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(mode->itemText(i)), kModes[i]);
  EXPECT_FALSE(mode->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

// Edit4 is the reference and the other three controls are held to it, so a split state fails the
// test whatever the caller expects. The window must be showing, since isVisible() is false for the
// children of a hidden window.
bool PositionsShown(const TfrmMain& frm) {
  bool shown = Get<QWidget>(frm, "Edit4")->isVisible();
  for (const char* name : {"Edit5", "Label4", "Label5"})
    EXPECT_EQ(Get<QWidget>(frm, name)->isVisible(), shown) << name << " goes its own way";
  return shown;
}

TEST(MainWindow, RestoresTheModeOfTheLastCloseAndShowsPositionsOnlyForModesOneAndTwo) {
  struct Case {
    const char16_t* cb1;  // nullptr: no settings file
    int index;
  };
  // A missing, empty or non-numeric value falls back to mode 0, while a number that names no item,
  // such as 5 or -1, leaves nothing selected.
  const Case cases[] = {{nullptr, 0}, {u"0", 0}, {u"1", 1}, {u"2", 2}, {u"abc", 0}, {u"5", -1}, {u"-1", -1}, {u"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cb1 ? ToUtf8(c.cb1) : "no settings");
    UiFolder f;
    if (c.cb1) f.Set(u"CB1", c.cb1);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    frm.show();
    EXPECT_EQ(Get<QComboBox>(frm, "ComboBox1")->currentIndex(), c.index);
    EXPECT_EQ(PositionsShown(frm), c.index == 1 || c.index == 2);
    for (const char* box : {"Edit1", "Edit2", "Edit4", "Edit5"})
      EXPECT_TRUE(Get<QLineEdit>(frm, box)->text().isEmpty());
  }
}

TEST(MainWindow, ModeBoxChoiceAndTypingShowOrHideThePositions) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  auto* mode = Get<QComboBox>(frm, "ComboBox1");
  // Each step flips the visibility: shown, hidden, shown, hidden, shown. Ending on 1 leaves the
  // positions visible, so the typing below has something to hide.
  for (int index : {1, 0, 2, -1, 1}) {
    mode->setCurrentIndex(index);
    EXPECT_EQ(PositionsShown(frm), index == 1 || index == 2) << index;
  }
  // Typed text that is no caption selects nothing; typing a caption selects its mode.
  mode->lineEdit()->clear();
  // Plain ASCII, so QTest can type it key by key; the Japanese caption further down needs Type.
  QTest::keyClicks(mode->lineEdit(), QStringLiteral("xyz"));
  EXPECT_EQ(mode->currentIndex(), -1);
  EXPECT_EQ(mode->currentText(), QStringLiteral("xyz"));
  EXPECT_FALSE(PositionsShown(frm));
  mode->lineEdit()->clear();
  Type(mode->lineEdit(), QString::fromStdU16String(kModes[2]));
  EXPECT_EQ(mode->currentIndex(), 2);
  EXPECT_TRUE(PositionsShown(frm));
}

TEST(MainWindow, ClosingStoresTheModeForTheNextStart) {
  UiFolder f;
  ScriptedDialogs dialogs;
  {
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    frm.show();
    EXPECT_FALSE(std::filesystem::exists(f.ws.settingsFile)) << "nothing is written before the close";
    Get<QPushButton>(frm, "BitBtn1")->click();
    EXPECT_FALSE(frm.isVisible());
  }
  // With no settings file and an untouched mode box the index is 0, and the close still stores it.
  // Comparing bytes also pins the section name and the CRLF line ends.
  EXPECT_EQ(tolvik::test::ReadBytes(f.ws.settingsFile), "[PARAM]\r\nCB1=0\r\n");

  // The folder is shared by all turns, so the stored value goes from 0 to 2, -1 and 1. Each turn
  // stores something different from the last, and a close that wrote nothing would show.
  for (int index : {2, -1, 1}) {
    SCOPED_TRACE(index);
    {
      ScriptedWindowOpener windows;
      TfrmMain frm(f.ws, dialogs, windows);
      frm.show();
      Get<QComboBox>(frm, "ComboBox1")->setCurrentIndex(index);
      // Set even at index -1, where the box is hidden, so that every turn has a position that
      // could wrongly come back.
      Get<QLineEdit>(frm, "Edit4")->setText(QStringLiteral("3"));
      frm.close();
    }
    EXPECT_EQ(f.Setting(u"CB1"), IntText(index));
    ScriptedWindowOpener windows;
    TfrmMain next(f.ws, dialogs, windows);
    next.show();
    EXPECT_EQ(Get<QComboBox>(next, "ComboBox1")->currentIndex(), index);
    // Enough for this list, which holds 2, -1 and 1; mode 0 would hide the positions too.
    EXPECT_EQ(PositionsShown(next), index != -1);
    EXPECT_TRUE(Get<QLineEdit>(next, "Edit4")->text().isEmpty()) << "positions are not kept";
  }
}

TEST(MainWindow, AFailedStoreAtCloseShowsTheErrorAndStillCloses) {
  UiFolder f;
  // The parent folder does not exist, so the file cannot be created. The path is changed before
  // the window is built on the workspace.
  f.ws.settingsFile = f.dir / "no-such-folder" / "user.ini";
  ScriptedDialogs dialogs({Fails()});
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  frm.close();
  EXPECT_FALSE(frm.isVisible());
  // Stops the test here if no box was shown, because the next line reads the first call.
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, FromPath(f.ws.settingsFile) + u" に書き込めません");
}

TEST(MainWindow, TheCloseButtonAnswersAltC) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  frm.activateWindow();
  // A shortcut reaches only the active window, so without this wait the key press could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  QTest::keyClick(&frm, Qt::Key_C, Qt::AltModifier);
  // Waits at most 100 times 10 ms, about a second, and leaves as soon as the window is hidden.
  for (int i = 0; i < 100 && frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(frm.isVisible());
  // Alt+C must take the same way out as a click, storing the mode as well as hiding the window.
  EXPECT_EQ(f.Setting(u"CB1"), u"0");
}

TEST(MainWindow, ManualOpensTheConfiguredAddressOrTheManualBesideTheProgram) {
  struct Case {
    const char16_t* manualUrl;  // nullptr: not set
    bool beside;
  };
  // An empty setting counts as none and leads to the manual beside the program. The blanks around
  // the third address are missing from the expected one, so the window has to trim it.
  for (const Case& c : {Case{nullptr, true}, Case{u"", true}, Case{u" https://example.invalid/tolvik/ ", false}}) {
    UiFolder f;
    if (c.manualUrl) f.Set(u"MANUALURL", c.manualUrl);
    const std::u16string want = c.beside ? FromPath(f.Program("manual.html")) : u"https://example.invalid/tolvik/";
    // The expected address is part of the script, which is why no check follows the click.
    ScriptedDialogs dialogs({Url(want)});
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    frm.show();
    Get<QPushButton>(frm, "Button5")->click();
  }
}

TEST(MainWindow, DetailSettingsAndTheToolMenuOpenOverTheMainWindow) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();

  Get<QPushButton>(frm, "Button4")->click();
  std::vector<Opened> opened = windows.Take();
  ASSERT_EQ(opened, (std::vector<Opened>{{"Syosai", {}}}));
  // Checked on its own, as the expected entry above names no parent.
  EXPECT_EQ(opened[0].parent, &frm);

  // The menu gets the path boxes as they stand: untrimmed, empty ones included, anew at each press.
  struct Case {
    const char16_t* shaho;
    const char16_t* kokuho;
  };
  for (const Case& c : {Case{u"", u""}, Case{u" C:\\レセ電\\社保.UKE ", u""}, Case{u"", u"C:\\国保.UKE\t"},
                        Case{u"C:\\社保.UKE", u"C:\\国保.UKE"}}) {
    Get<QLineEdit>(frm, "Edit1")->setText(QString::fromStdU16String(c.shaho));
    Get<QLineEdit>(frm, "Edit2")->setText(QString::fromStdU16String(c.kokuho));
    Get<QPushButton>(frm, "Button6")->click();
    // Take hands over the openings since the last call, so each turn expects exactly one, although
    // the same window is pressed again and again.
    opened = windows.Take();
    ASSERT_EQ(opened, (std::vector<Opened>{{"Option", {c.shaho, c.kokuho}}}));
    EXPECT_EQ(opened[0].parent, &frm);
  }
}

}  // namespace
}  // namespace tolvik::ui::test
