/*
 * Checks how the main window takes claim files dropped on it and where its file dialogs start
 * afterwards. A single file belongs to the box it lands on, while two files are sorted to the 社保
 * and 国保 boxes by content, whether they land on a box, a label or a button. A refused drop leaves
 * both boxes as they were. The folder of the last choice is kept under CLAIM in LASTDIR, where a
 * later window on the same settings finds it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/run/settings.h"
#include "core/text/utf.h"
#include "file_drag.h"
#include "receipt/claim_fixture.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/file_drops.h"
#include "ui/main_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using receipt::test::ClaimFile;

constexpr char16_t kShahoPrompt[] = u"社保のレセ電データファイルを選択します";
constexpr char16_t kKokuhoPrompt[] = u"国保のレセ電データファイルを選択します";
constexpr char16_t kNotShaho[] = u"社保のレセ電データではありません。";
constexpr char16_t kNotKokuho[] = u"国保のレセ電データではありません。";
constexpr char16_t kTooMany[] = u"レセ電データファイルは社保と国保の２つまでドロップできます。";

std::u16string LastClaimFolder(const UiFolder& f) {
  // The default marks a key that was never written, so it differs from an empty value.
  return IFReadIniStr(f.ws, u"LASTDIR", u"CLAIM", u"<missing>");
}

TEST(MainWindowDrop, OneFileIsTheBoxsStepTwoFilesGoToTheBoxesOfTheirKinds) {
  UiFolder f;
  // The kind is in the content, not the name: '1' makes a 社保 file, '2' a 国保 file and '3' one that
  // neither box accepts.
  const auto shaho = f.dir.Write("month/shaho.UKE", ClaimFile('1'));
  const auto kokuho = f.dir.Write("month/kokuho.UKE", ClaimFile('2'));
  const auto shaho2 = f.dir.Write("month/shaho2.UKE", ClaimFile('1'));
  const auto other = f.dir.Write("month/other.UKE", ClaimFile('3'));
  const auto empty = f.dir.Write("month/empty.UKE", "");
  const auto folder = f.dir / "month";
  // The boxes start with these old paths, so a refused drop shows as text left alone.
  const std::u16string S = FromPath(shaho), K = FromPath(kokuho), was1 = u"前の社保.UKE", was2 = u"前の国保.UKE";
  const std::u16string month = FromPath(folder), untouched = u"<missing>";

  struct Case {
    const char* name;
    const char* target;  // a box, or a control elsewhere on the window
    std::vector<std::filesystem::path> entries;
    bool taken;  // whether the window takes the drag at all
    std::vector<Step> boxes;
    std::u16string want1, want2, lastFolder;
  };
  // One file and a pair differ in what is remembered. A single 国保 file on Edit1 is refused, yet
  // CLAIM becomes month; so it does for a file without a line. A pair is all or nothing: {shaho,
  // shaho2} lacks a 国保 file, so one warning shows, both boxes keep their text and CLAIM stays
  // unwritten, while {other, other} lacks both kinds and draws two warnings.
  const Case cases[] = {
      {"a 社保 file on the 社保 box replaces its path", "Edit1", {shaho}, true, {}, S, was2, month},
      {"a 国保 file on the 国保 box", "Edit2", {kokuho}, true, {}, was1, K, month},
      {"a 国保 file on the 社保 box is refused by the selection test",
       "Edit1",
       {kokuho},
       true,
       {Warn(kNotShaho)},
       was1,
       was2,
       month},
      {"a 社保 file on the 国保 box", "Edit2", {shaho}, true, {Warn(kNotKokuho)}, was1, was2, month},
      {"a file of neither kind", "Edit1", {other}, true, {Warn(kNotShaho)}, was1, was2, month},
      {"a file without a line cannot be tested", "Edit2", {empty}, true, {Fails()}, was1, was2, month},
      {"a folder on a box", "Edit1", {folder}, true, {Warn(kDropFolder)}, was1, was2, untouched},
      {"three files on a box", "Edit2", {shaho, kokuho, shaho2}, true, {Warn(kTooMany)}, was1, was2, untouched},
      {"国保 and 社保 on a label go each to its box", "Label2", {kokuho, shaho}, true, {}, S, K, month},
      {"社保 and 国保 on the 国保 box", "Edit2", {shaho, kokuho}, true, {}, S, K, month},
      {"the pair on a button", "Button1", {shaho, kokuho}, true, {}, S, K, month},
      {"two 社保 files lack the 国保 one", "Label3", {shaho, shaho2}, true, {Warn(kNotKokuho)}, was1, was2, untouched},
      {"a 国保 file with one of neither kind",
       "Edit1",
       {other, kokuho},
       true,
       {Warn(kNotShaho)},
       was1,
       was2,
       untouched},
      {"two files of neither kind lack both",
       "Label2",
       {other, other},
       true,
       {Warn(kNotShaho), Warn(kNotKokuho)},
       was1,
       was2,
       untouched},
      {"a pair whose file has no line changes nothing",
       "Label2",
       {shaho, empty},
       true,
       {Fails()},
       was1,
       was2,
       untouched},
      {"a file and a folder", "Label2", {shaho, folder}, true, {Warn(kDropFolder)}, was1, was2, untouched},
      {"one file off the boxes is not taken", "Label2", {shaho}, false, {}, was1, was2, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh settings for each case, so untouched really means that this drop wrote no folder.
    UiFolder g;
    ScriptedDialogs dialogs(c.boxes);
    ScriptedWindowOpener windows;
    TfrmMain frm(g.ws, dialogs, windows);
    frm.show();
    auto* edit1 = Get<QLineEdit>(frm, "Edit1");
    auto* edit2 = Get<QLineEdit>(frm, "Edit2");
    edit1->setText(QString::fromStdU16String(was1));
    edit2->setText(QString::fromStdU16String(was2));
    // The result says whether the drag was taken, not whether the files were kept: it is false
    // just for the one file dropped on Label2, which has no box to go to.
    EXPECT_EQ(DropFiles(Get<QWidget>(frm, c.target), c.entries), c.taken);
    EXPECT_EQ(Text(edit1->text()), c.want1);
    EXPECT_EQ(Text(edit2->text()), c.want2);
    EXPECT_EQ(LastClaimFolder(g), c.lastFolder);
  }
}

TEST(MainWindowDrop, TextDraggedOntoABoxIsStillTypedText) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  // Text without URLs is no file drop, so the box inserts it as plain text and no folder is
  // remembered.
  QMimeData text;
  text.setText(QStringLiteral("C:\\UKE\\手入力.UKE"));
  EXPECT_TRUE(DropOn(Get<QLineEdit>(frm, "Edit1"), text));
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), u"C:\\UKE\\手入力.UKE");
  EXPECT_EQ(LastClaimFolder(f), u"<missing>");
}

// The file dialog of each step starts where the last claim file was chosen, by dialog or by drop,
// in this run of the program and in the next.
TEST(MainWindowDrop, TheFileDialogStartsWhereTheLastClaimFileWasChosen) {
  UiFolder f;
  f.Set(u"CB1", u"2");
  const auto april = f.dir.Write("2026-04/shaho.UKE", ClaimFile('1'));
  const auto may = f.dir.Write("2026-05/kokuho.UKE", ClaimFile('2'));
  const std::nullopt_t cancel = std::nullopt;
  {
    // One click on Button3 runs both steps, each a prompt and a file dialog, so the dialogs are
    // calls 1 and 3.
    ScriptedDialogs dialogs({Info(kShahoPrompt), Open(april), Info(kKokuhoPrompt), Open(cancel)});
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    Get<QPushButton>(frm, "Button3")->click();
    ASSERT_EQ(dialogs.calls.size(), 4u);
    EXPECT_EQ(dialogs.calls[1].details, std::vector<std::u16string>{u""}) << "nothing remembered yet";
    // The 社保 choice has already moved the start for the 国保 dialog of the same click.
    EXPECT_EQ(dialogs.calls[3].details, std::vector<std::u16string>{FromPath(april.parent_path())});
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), FromPath(april));
  }
  {
    // The next start: a new window reads the same settings file.
    ScriptedDialogs dialogs({Info(kShahoPrompt), Open(cancel), Info(kKokuhoPrompt), Open(cancel)});
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    frm.show();
    Get<QPushButton>(frm, "Button3")->click();
    ASSERT_EQ(dialogs.calls.size(), 4u);
    EXPECT_EQ(dialogs.calls[1].details, std::vector<std::u16string>{FromPath(april.parent_path())});
    // A drop is a choice too.
    EXPECT_TRUE(DropFiles(Get<QLineEdit>(frm, "Edit2"), {may}));
    // Both earlier dialogs were cancelled, so the drop alone moves the start. With the 国保 box now
    // filled, this click adds just two calls, the prompt at 4 and the dialog at 5.
    dialogs.Expect({Info(kShahoPrompt), Open(cancel)});
    Get<QPushButton>(frm, "Button3")->click();
    ASSERT_EQ(dialogs.calls.size(), 6u);
    EXPECT_EQ(dialogs.calls[5].details, std::vector<std::u16string>{FromPath(may.parent_path())});
  }
  // The remembered folder has a section of its own; the window's own keys stay as they were.
  EXPECT_EQ(f.Setting(u"CB1"), u"2");
  // The whole file is compared byte for byte, so an extra key, a changed order or a path not
  // written in Shift_JIS would fail.
  EXPECT_EQ(f.dir.Read("program/user.ini"),
            "[PARAM]\r\nCB1=2\r\n[LASTDIR]\r\nCLAIM=" + tolvik::test::Sjis(FromPath(may.parent_path())) + "\r\n");
}

TEST(MainWindowDrop, AFailedWriteOfTheRememberedFolderStopsNoChoice) {
  UiFolder f;
  const auto shaho = f.dir.Write("in/shaho.UKE", ClaimFile('1'));
  const auto kokuho = f.dir.Write("in/kokuho.UKE", ClaimFile('2'));
  f.ws.settingsFile = f.dir / "settings-folder";  // a folder: no file can be written there
  std::filesystem::create_directories(f.ws.settingsFile);
  // The script holds no step for an error: the failed write has to pass without a dialog, for a
  // chosen file and a dropped one alike.
  ScriptedDialogs dialogs({Info(kShahoPrompt), Open(shaho), Info(kKokuhoPrompt), Open(std::nullopt)});
  ScriptedWindowOpener windows;
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  Get<QPushButton>(frm, "Button3")->click();
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), FromPath(shaho));
  EXPECT_TRUE(DropFiles(Get<QLineEdit>(frm, "Edit2"), {kokuho}));
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit2")->text()), FromPath(kokuho));
}

}  // namespace
}  // namespace tolvik::ui::test
