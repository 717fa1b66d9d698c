/*
 * Tests the choice of the output folder, stored as SAVEFDR: an empty or missing value means the
 * Downloads folder, any other text is the folder itself. Most tests drive one window alone with
 * scripted dialogs and check both the widgets and the stored setting after each action. One test
 * goes through the real windows, from the main window to the folder picker, with handlers that act
 * while each modal window is open.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/text/utf.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "tool_window_checks.h"
#include "ui/main_window.h"
#include "ui/qt_window_opener.h"
#include "ui/save_path_window.h"
#include "ui/syosai_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

constexpr char16_t kInstruction[] = u"保存先フォルダを指定してＯＫをクリックしてください";

// Looks the widgets up once and keeps plain pointers to them, so a view must not be used after its
// window is gone.
struct SavePathView {
  QRadioButton* downloads;
  QRadioButton* chosen;
  QLineEdit* edit;
  QPushButton* pick;
  explicit SavePathView(const QWidget& w)
      : downloads(Get<QRadioButton>(w, "RadioGroup1Item0")),
        chosen(Get<QRadioButton>(w, "RadioGroup1Item1")),
        edit(Get<QLineEdit>(w, "Edit1")),
        pick(Get<QPushButton>(w, "Button1")) {}
  // The folder box and its button show together, with the second choice.
  void ExpectChosen(bool yes) const {
    EXPECT_EQ(chosen->isChecked(), yes);
    EXPECT_EQ(downloads->isChecked(), !yes);
    EXPECT_EQ(edit->isVisible(), yes);
    EXPECT_EQ(pick->isVisible(), yes);
  }
};

TEST(SavePathWindow, OpensOnTheStoredChoice) {
  struct Case {
    const char16_t* savefdr;  // nullptr: not set
    bool chosen;
  };
  // Missing and empty both open on Downloads, but they are separate cases because the last check
  // tells them apart: opening must not turn a missing setting into an empty one.
  for (const Case& c : {Case{nullptr, false}, Case{u"", false}, Case{u"C:\\保存先", true}}) {
    SCOPED_TRACE(c.chosen);
    UiFolder f;
    if (c.savefdr) f.Set(u"SAVEFDR", c.savefdr);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    TfrmSavePath frm(f.ws, dialogs, windows);
    frm.show();
    SavePathView v(frm);
    v.ExpectChosen(c.chosen);
    // The null pointer occurs only where `chosen` is false, so it is never compared as a string.
    EXPECT_EQ(Text(v.edit->text()), c.chosen ? c.savefdr : u"");
    EXPECT_EQ(AccessibleName(v.edit), u"保存先フォルダ");
    EXPECT_EQ(f.Setting(u"SAVEFDR"), c.savefdr ? c.savefdr : u"<missing>") << "opening writes nothing";
  }
}

TEST(SavePathWindow, TheTwoChoicesAndTheFolderPicker) {
  UiFolder f;
  const auto first = f.dir / "first";
  const auto second = f.dir / "second";
  f.Set(u"SAVEFDR", FromPath(first));
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TfrmSavePath frm(f.ws, dialogs, windows);
  frm.show();
  SavePathView v(frm);

  // Choosing Downloads writes the empty text immediately, whereas the second choice writes only
  // once a folder has been picked.
  v.downloads->click();
  v.ExpectChosen(false);
  EXPECT_EQ(f.Setting(u"SAVEFDR"), u"") << "the Downloads folder at once";

  v.chosen->click();
  v.ExpectChosen(true);
  EXPECT_EQ(Text(v.edit->text()), FromPath(first)) << "the box keeps its earlier text";
  EXPECT_EQ(f.Setting(u"SAVEFDR"), u"") << "nothing stored before a folder is picked";

  // The typed text is a decoy: the picker must start from the stored setting, which is empty since
  // the Downloads click, and not from what the box shows.
  v.edit->setText(QStringLiteral("typed"));
  dialogs.Expect({Folder(kInstruction, second)});
  v.pick->click();
  EXPECT_EQ(dialogs.calls.back().details, std::vector<std::u16string>{u""}) << "starts in the stored folder";
  EXPECT_EQ(Text(v.edit->text()), FromPath(second));
  EXPECT_EQ(f.Setting(u"SAVEFDR"), FromPath(second));

  // A cancelled picker must leave both the box and the setting at the folder picked before.
  dialogs.Expect({Folder(kInstruction, std::nullopt)});
  v.pick->click();
  EXPECT_EQ(dialogs.calls.back().details, std::vector<std::u16string>{FromPath(second)});
  EXPECT_EQ(Text(v.edit->text()), FromPath(second));
  EXPECT_EQ(f.Setting(u"SAVEFDR"), FromPath(second));
}

TEST(SavePathWindow, TheArrowKeysChooseToo) {
  UiFolder f;
  f.Set(u"SAVEFDR", u"C:\\保存先");
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TfrmSavePath frm(f.ws, dialogs, windows);
  frm.show();
  frm.activateWindow();
  // Keys sent to a window that isn't active might not move the focus as a user's would, so the
  // test stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
  SavePathView v(frm);
  v.chosen->setFocus();
  // The arrow moves the focus and the choice together, so the setting is emptied just as by a
  // click. The next key goes to `downloads`, which now has the focus.
  QTest::keyClick(v.chosen, Qt::Key_Left);
  v.ExpectChosen(false);
  EXPECT_EQ(f.Setting(u"SAVEFDR"), u"");
  QTest::keyClick(v.downloads, Qt::Key_Right);
  v.ExpectChosen(true);
}

TEST(SavePathWindow, AFailedWriteShowsTheError) {
  UiFolder f;
  // The parent folder doesn't exist, so the settings file can't be written. The path is changed
  // before the window is built.
  f.ws.settingsFile = f.dir / "no-such-folder" / "user.ini";
  ScriptedDialogs dialogs({Fails()});
  ScriptedWindowOpener windows(dialogs);
  TfrmSavePath frm(f.ws, dialogs, windows);
  frm.show();
  // With nothing stored, the window opens on Downloads. The other choice is clicked first so that
  // going back to Downloads is a real change, which causes the single failing write.
  SavePathView(frm).chosen->click();     // writes nothing yet
  SavePathView(frm).downloads->click();  // writes the empty text
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, FromPath(f.ws.settingsFile) + u" に書き込めません");
}

TEST(SettingsWindows, DetailSettingsLeadFromTheMainWindowToTheOutputFolder) {
  UiFolder f;
  const auto picked = f.dir / "picked";
  ScriptedDialogs dialogs({Folder(kInstruction, picked)});
  ModalDriver modal;
  // Both handlers are registered before the main window's button is clicked, because that click
  // doesn't return until the windows it opens have closed. The second handler runs while the first
  // is still inside its own click.
  modal.When("frmSyosai", [](QDialog& d) {
    EXPECT_EQ(Text(d.windowTitle()), u"詳細設定");
    ExpectToolLook(d, QSize(355, 173));
    auto* button = Get<QPushButton>(d, "Button4");
    EXPECT_EQ(Text(button->text()), u"保存先設定");
    EXPECT_EQ(button->size(), QSize(201, 25));
    EXPECT_EQ(Text(Get<QPushButton>(d, "BitBtn1")->text()), u"閉じる(&C)");
    ExpectUnclipped(d);
    button->click();  // returns when the output-folder window has closed
    Get<QPushButton>(d, "BitBtn1")->click();
  });
  modal.When("frmSavePath", [](QDialog& d) {
    EXPECT_EQ(Text(d.windowTitle()), u"保存先選択");
    ExpectToolLook(d, QSize(317, 159));
    EXPECT_EQ(Text(Get<QRadioButton>(d, "RadioGroup1Item0")->text()), u"ダウンロードフォルダ");
    EXPECT_EQ(Text(Get<QRadioButton>(d, "RadioGroup1Item1")->text()), u"保存先指定");
    EXPECT_TRUE(Get<QGroupBox>(d, "RadioGroup1")->isAncestorOf(Get<QRadioButton>(d, "RadioGroup1Item1")));
    EXPECT_EQ(Get<QLineEdit>(d, "Edit1")->width(), 261);
    SavePathView v(d);
    // The folder box and its button are hidden until this choice is made, so it comes before the
    // check for clipped texts and the click on the picker.
    v.chosen->click();
    EXPECT_EQ(Text(v.pick->text()), u"保存先選択");
    ExpectUnclipped(d);
    v.pick->click();
    Get<QPushButton>(d, "BitBtn1")->click();
  });
  // The real opener is used here, so actual windows appear; only the folder picker is still
  // answered from the script.
  QtWindowOpener windows(f.ws, dialogs);
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  Get<QPushButton>(frm, "Button4")->click();
  EXPECT_EQ(f.Setting(u"SAVEFDR"), FromPath(picked));
}

TEST(SettingsWindows, DetailSettingsOpenTheOutputFolderWindowOverThemselves) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmSyosai frm(f.ws, dialogs, windows);
  frm.show();
  Get<QPushButton>(frm, "Button4")->click();
  const std::vector<Opened> opened = windows.Take();
  // Comparing Opened values ignores the parent, so the window it opens over is checked separately
  // on the next line.
  ASSERT_EQ(opened, (std::vector<Opened>{{"SavePath", {}}}));
  EXPECT_EQ(opened[0].parent, &frm);
  Get<QPushButton>(frm, "Button4")->click();
  // Take emptied the list above, so this counts the second press alone.
  EXPECT_EQ(windows.Take().size(), 1u) << "each press opens the window anew";
}

}  // namespace
}  // namespace tolvik::ui::test
