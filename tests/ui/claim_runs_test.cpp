/*
 * Runs the main window's two claim buttons from press to finished files, in a temporary program
 * folder. Runs supplies the folder and a claim file for each path box; a test queues the boxes it
 * expects in ScriptedDialogs, builds TfrmMain over them, fills the path boxes and clicks. A press
 * does its work before click() returns, so the script must be queued beforehand and the checks can
 * follow at once. The first two tests also let the real result window open through the opener's
 * hook, which takes the outputs on to their final folder.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/text/utf.h"
#include "modal_driver.h"
#include "receipt/claim_fixture.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/main_window.h"
#include "ui/result_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using receipt::test::ClaimFile;

constexpr char16_t kAnonymized[] = u"社保と国保の匿名化ファイルが作成されました";
constexpr char16_t kBranchRemoved[] = u"社保と国保の枝番除去ファイルが作成されました";
constexpr char16_t kNoFile[] = u"ファイルがありません。";
// In both lists index 0 is the output of the file in Edit1 and index 1 that of the file in Edit2.
const std::vector<std::u16string> kAnonymizedNames = {u"50712_1.UKE", u"50712_2.UKE"};
const std::vector<std::u16string> kSubmissionNames = {u"(50712提出_社保)RECEIPTC.uke", u"(50712提出_国保)RECEIPTC.uke"};

struct Runs {
  UiFolder f;
  std::filesystem::path shaho = f.dir.Write("in/s.UKE", ClaimFile('1'));
  std::filesystem::path kokuho = f.dir.Write("in/k.UKE", ClaimFile('2'));

  void Fill(TfrmMain& frm, const std::filesystem::path& edit1, const std::filesystem::path& edit2) const {
    Get<QLineEdit>(frm, "Edit1")->setText(QString::fromStdU16String(FromPath(edit1)));
    Get<QLineEdit>(frm, "Edit2")->setText(QString::fromStdU16String(FromPath(edit2)));
  }
  // The real result window opens on the hand-over, and its button is pressed.
  void OpenResultWindow(ScriptedDialogs& dialogs, ScriptedWindowOpener& windows, ModalDriver& modal,
                        const std::u16string& wantCaption) {
    // The hook refers to this object, dialogs and windows, so all three must live as long as a
    // press can open a window. frmMsg is destroyed when the hook returns, so DspSet has to run the
    // window to its end.
    windows.onOpen = [this, &dialogs, &windows](const Opened& opened) {
      TfrmMsg frmMsg(f.ws, dialogs, windows, opened.parent);
      frmMsg.DspSet(opened.args[0], opened.args[1], opened.args[2]);
    };
    // wantCaption is copied because this handler runs after the caller's temporary string is gone.
    modal.When("frmMsg", [wantCaption](QDialog& d) {
      EXPECT_EQ(Text(d.windowTitle()), u"確認");
      EXPECT_EQ(Text(Get<QPushButton>(d, "Button1")->text()), wantCaption);
      Get<QPushButton>(d, "Button1")->click();
    });
  }
};

// Finds the first line whose first field is the record name and returns its fields with that name
// at index 0, so field n of the record is index n. An empty result means there is no such line.
std::vector<std::u16string> FirstFields(const std::filesystem::path& file, const std::u16string& record) {
  for (const auto& line : LoadTextByBom(file).lines) {
    std::vector<std::u16string> fields;
    GetCommaTxt(std::u16string_view(line), fields);
    if (!fields.empty() && fields[0] == record) return fields;
  }
  return {};
}

TEST(ClaimRuns, AnonymizerRunsBothFilesAndTheResultWindowMovesThemToDownloads) {
  Runs r;
  ScriptedDialogs dialogs({Result(kAnonymized)});
  ModalDriver modal;
  ScriptedWindowOpener windows(dialogs);
  r.OpenResultWindow(dialogs, windows, modal, u"ダウンロード");
  TfrmMain frm(r.f.ws, dialogs, windows);
  frm.show();
  r.Fill(frm, r.shaho, r.kokuho);
  Get<QPushButton>(frm, "Button1")->click();

  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].details, kAnonymizedNames);
  for (const auto& name : kAnonymizedNames) {
    EXPECT_FALSE(std::filesystem::exists(r.f.Program(ToPath(name))));
    ASSERT_TRUE(std::filesystem::exists(r.f.Downloads(ToPath(name))));
  }
  auto ir = FirstFields(r.f.Downloads(ToPath(kAnonymizedNames[1])), u"IR");
  ASSERT_EQ(ir.size(), 10u);
  // The 2 is the digit ClaimFile was given for the file in Edit2, which ties the second name to
  // the second box.
  EXPECT_EQ(ir[1], u"2");
  EXPECT_EQ(ir[4], u"0123456");
  EXPECT_TRUE(FirstFields(r.f.Downloads(ToPath(kAnonymizedNames[0])), u"SJ").empty());
}

TEST(ClaimRuns, BranchRemoverRunsBothFilesByTheChosenModeAndSavesIntoTheOutputFolder) {
  Runs r;
  const auto folder = r.f.dir / ToPath(u"保存先");
  // The folder has to exist, since the move makes a missing Downloads folder but not one named in
  // SAVEFDR.
  std::filesystem::create_directories(folder);
  r.f.Set(u"SAVEFDR", FromPath(folder));
  ScriptedDialogs dialogs({Result(kBranchRemoved)});
  ModalDriver modal;
  ScriptedWindowOpener windows(dialogs);
  r.OpenResultWindow(dialogs, windows, modal, u"保存");
  TfrmMain frm(r.f.ws, dialogs, windows);
  frm.show();
  r.Fill(frm, r.shaho, r.kokuho);
  // Mode 1 keeps the characters between the positions in Edit4 and Edit5, counted from 1 with both
  // ends included.
  Get<QComboBox>(frm, "ComboBox1")->setCurrentIndex(1);
  Get<QLineEdit>(frm, "Edit4")->setText(QStringLiteral("2"));
  Get<QLineEdit>(frm, "Edit5")->setText(QStringLiteral("4"));
  Get<QPushButton>(frm, "Button2")->click();

  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].details, kSubmissionNames);
  for (const auto& name : kSubmissionNames) {
    SCOPED_TRACE(ToUtf8(name));
    EXPECT_FALSE(std::filesystem::exists(r.f.Program(ToPath(name))));
    auto re = FirstFields(folder / ToPath(name), u"RE");
    ASSERT_GT(re.size(), 13u);
    EXPECT_EQ(re[13], u"23-");  // positions 2 to 4 of 123-01
  }
}

// A press that wrote nothing opens no result window: the warnings of each file are all it shows.
TEST(ClaimRuns, APressThatWroteNothingShowsOnlyItsWarnings) {
  Runs r;
  struct Case {
    const char* name;
    const char* button;
    int mode;
    bool files;
    std::vector<Step> script;
  };
  // Each script holds two boxes, one warning for each file. In the last case the paths are filled
  // and the position boxes stay empty, and both files still get their warning.
  const Case cases[] = {
      {"anonymizer without files", "Button1", 0, false, {Warn(kNoFile), Warn(kNoFile)}},
      {"remover without files", "Button2", 0, false, {Warn(kNoFile), Warn(kNoFile)}},
      {"remover with empty positions", "Button2", 2, true, {Warn(u"値が空欄です"), Warn(u"値が空欄です")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs(c.script);
    ScriptedWindowOpener windows(dialogs);
    TfrmMain frm(r.f.ws, dialogs, windows);
    frm.show();
    if (c.files) r.Fill(frm, r.shaho, r.kokuho);
    Get<QComboBox>(frm, "ComboBox1")->setCurrentIndex(c.mode);
    Get<QPushButton>(frm, c.button)->click();
    EXPECT_EQ(dialogs.calls.size(), 2u);
  }
}

// The result window names the outputs of this press, never one an earlier press wrote; a press
// that wrote nothing opens none, whatever an earlier press wrote.
TEST(ClaimRuns, TheResultWindowShowsOnlyWhatThisPressWrote) {
  Runs r;
  // Five boxes over three presses: one result, then a warning for the emptied Edit1 and a result,
  // then two warnings.
  ScriptedDialogs dialogs({Result(kAnonymized), Warn(kNoFile), Result(kAnonymized), Warn(kNoFile), Warn(kNoFile)});
  ScriptedWindowOpener windows(dialogs);
  TfrmMain frm(r.f.ws, dialogs, windows);
  frm.show();
  r.Fill(frm, r.shaho, r.kokuho);
  Get<QPushButton>(frm, "Button1")->click();
  Get<QLineEdit>(frm, "Edit1")->clear();  // the second press writes only the 国保 output
  Get<QPushButton>(frm, "Button1")->click();
  ASSERT_EQ(dialogs.calls.size(), 3u);
  EXPECT_EQ(dialogs.calls[0].details, kAnonymizedNames);
  // The empty first name keeps the place of the output that wasn't written, so the 国保 name stays
  // second.
  EXPECT_EQ(dialogs.calls[2].details, (std::vector<std::u16string>{u"", kAnonymizedNames[1]}));
  EXPECT_EQ(frm.gstMsg, kAnonymized);
  Get<QLineEdit>(frm, "Edit2")->clear();  // the third press writes nothing
  Get<QPushButton>(frm, "Button1")->click();
  EXPECT_EQ(dialogs.calls.size(), 5u);
  EXPECT_TRUE(frm.gstFile2.empty());
}

TEST(ClaimRuns, AnErrorEndsTheRunBeforeTheOtherFileAndTheResultWindow) {
  for (const char* button : {"Button1", "Button2"}) {
    SCOPED_TRACE(button);
    // A fresh folder for each button, so that the empty program folder below speaks for this run
    // alone.
    Runs r;
    // This IR record stops after three fields, which makes the first file fail.
    const auto broken = r.f.dir.Write("in/broken.UKE", "IR,1,13\r\n");
    ScriptedDialogs dialogs({Fails()});
    ScriptedWindowOpener windows(dialogs);
    TfrmMain frm(r.f.ws, dialogs, windows);
    frm.show();
    r.Fill(frm, broken, r.kokuho);
    Get<QPushButton>(frm, button)->click();
    // One box in all: a run that went on to the file in Edit2 would have shown a second.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_NE(dialogs.calls[0].text.find(u"IR"), std::u16string::npos) << ToUtf8(dialogs.calls[0].text);
    EXPECT_TRUE(std::filesystem::is_empty(r.f.ws.programDir)) << "nothing is written";
    EXPECT_TRUE(frm.gstFile2.empty());
  }
}

}  // namespace
}  // namespace tolvik::ui::test
