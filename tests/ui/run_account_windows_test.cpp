// What each window shows of a run's account, on the tools' account fixtures: the result window is
// handed the run's account (the main window's with both files' facts, each marked with its kind) and
// shows it under its message, with 詳細 where a fact has a list; the FF1 linkage's information box
// tells it under its message.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/text/utf.h"
#include "lists/postcode.h"
#include "lists/tokutei.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/account_fixtures.h"
#include "ui/account_text.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/ff1_window.h"
#include "ui/main_window.h"
#include "ui/oyubin_window.h"
#include "ui/replace_window.h"
#include "ui/result_window.h"
#include "ui/tokutei_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

namespace account = tolvik::test::account;

// `first` is taken by value, so the appended copy is returned and the caller's accounts stay as
// they were. Order counts: the 社保 facts are passed first, and the comparisons below fail if the
// two halves are swapped.
RunAccount Joined(RunAccount first, const RunAccount& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The accounts the result window was handed, one per result window, in order.
std::vector<std::string> ResultAccounts(const ScriptedDialogs& dialogs) {
  std::vector<std::string> told;
  // `calls` also holds the information boxes and file dialogs of a run, so only Box::Result
  // entries are kept. In the postal code test below, seven recorded calls give two entries here.
  for (const Call& call : dialogs.calls)
    if (call.box == Box::Result) told.push_back(account::SummaryLines(call.account));
  return told;
}

// The real result window opens on each hand-over with what it was handed; `look` sees it open.
void ShowRealResultWindows(const UiFolder& f, ScriptedDialogs& dialogs, ScriptedWindowOpener& windows,
                           ModalDriver& modal, int count, const std::function<void(QDialog&)>& look) {
  // The callback outlives this function, so everything it captures by reference must live as long
  // as `windows`. It reads three arguments in the order OpenMsg records them: the message, then
  // the two file names. It therefore suits only tests in which no other kind of window is opened.
  windows.onOpen = [&f, &dialogs, &windows](const Opened& opened) {
    TfrmMsg frmMsg(f.ws, dialogs, windows, opened.parent);
    frmMsg.DspSet(opened.args[0], opened.args[1], opened.args[2], opened.account);
  };
  // One handler is registered for each result window the caller expects. `look` is copied into it
  // because callers may pass a temporary, which is gone by the time a window opens. The dialog is
  // closed only after `look` returns, since the visibility checks need it open.
  for (int i = 0; i < count; ++i)
    modal.When("frmMsg", [look](QDialog& d) {
      look(d);
      d.close();
    });
}

TEST(RunAccountWindows, TheMainWindowShowsBothFilesAccountsInItsResultWindow) {
  UiFolder f;
  account::WriteAll(f.dir, account::ClaimFiles());
  ScriptedDialogs dialogs(
      {Result(u"社保と国保の匿名化ファイルが作成されました"), Result(u"社保と国保の枝番除去ファイルが作成されました")});
  ScriptedWindowOpener windows(dialogs);
  ModalDriver modal;
  std::vector<std::u16string> lines;
  // The handlers must be in place before the buttons are clicked, because the result windows open
  // during the clicks. `lines` gathers the label of each window in the order they open, for the
  // comparison at the end.
  ShowRealResultWindows(f, dialogs, windows, modal, 2, [&](QDialog& d) {
    EXPECT_TRUE(Get<QLabel>(d, "Label2")->isVisible());
    EXPECT_FALSE(Get<QPushButton>(d, "Button2")->isVisible()) << "no list, no details";
    lines.push_back(Text(Get<QLabel>(d, "Label2")->text()));
  });
  // The window holds on to the dialogs and the opener, so it is declared after them and destroyed
  // before them.
  TfrmMain frm(f.ws, dialogs, windows);
  frm.show();
  Get<QLineEdit>(frm, "Edit1")->setText(Q(FromPath(f.dir / "shaho.UKE")));
  Get<QLineEdit>(frm, "Edit2")->setText(Q(FromPath(f.dir / "kokuho.UKE")));
  // The two clicks follow the order of the script: the anonymised files' message is expected
  // first, the branch-removed one second. Swapping them would fail on the text of the first step.
  Get<QPushButton>(frm, "Button1")->click();
  Get<QPushButton>(frm, "Button2")->click();  // mode 0, the mode a first start shows

  const RunAccount anonymized = Joined(account::Marked(u"社保", account::AnonymizedShaho()),
                                       account::Marked(u"国保", account::AnonymizedKokuho()));
  const RunAccount removed = Joined(account::Marked(u"社保", account::BranchRemovedShaho()),
                                    account::Marked(u"国保", account::BranchRemovedKokuho()));
  // Two separate checks: this one compares what the run handed over, the next one what the real
  // window's label made of it.
  EXPECT_EQ(ResultAccounts(dialogs),
            (std::vector<std::string>{account::SummaryLines(anonymized), account::SummaryLines(removed)}));
  EXPECT_EQ(lines, (std::vector<std::u16string>{AccountLine(anonymized), AccountLine(removed)}));
}

TEST(RunAccountWindows, TheConverterWindowsHandTheirAccountsToTheResultWindow) {
  // `converter2` picks the window class, `button` the run to start, and `input` the file name
  // typed into Edit1. `message` is the exact text the result window must be given.
  struct Case {
    const char* what;
    account::Fixture fixture;
    bool converter2;
    const char* button;
    const char* input;
    std::u16string message;
  };
  const Case cases[] = {
      {"converter 1", account::Convert1(), false, "Button1", "FF.txt", u"202405_carte.csvが作成されました"},
      {"old layout", account::Convert2Old(), true, "Button1", "FF.txt", u"202405_carte.csvが作成されました"},
      {"new layout", account::Convert2New(), true, "Button1", "FF.txt", u"202607_carte.csvが作成されました"},
      {"anonymised copy", account::SourceAnonymizer(), true, "Button5", "FF202607.txt",
       u"FF202607ano.txtが作成されました"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, so an output or setting of one case can't influence the next.
    UiFolder f;
    account::WriteAll(f.dir, c.fixture.inputs);
    f.ws.receiptList = f.dir / "recelist.csv";
    ScriptedDialogs dialogs({Result(c.message)});
    ScriptedWindowOpener windows(dialogs);
    // Both converter windows are driven through the QDialog base, as Get finds their widgets by
    // name. Being declared after `dialogs` and `windows`, the window is also destroyed first.
    std::unique_ptr<QDialog> frm;
    if (c.converter2)
      frm = std::make_unique<TfrmConvert2>(f.ws, dialogs, windows);
    else
      frm = std::make_unique<TfrmConvert>(f.ws, dialogs, windows);
    frm->show();
    Get<QLineEdit>(*frm, "Edit1")->setText(Q(FromPath(f.dir / c.input)));
    Get<QPushButton>(*frm, c.button)->click();
    // No onOpen is set here, so no real result window appears; the account is read from the
    // recorded call alone.
    EXPECT_EQ(ResultAccounts(dialogs), std::vector<std::string>{account::SummaryLines(c.fixture.account)});
  }
}

TEST(RunAccountWindows, TheFf1WindowsInformationBoxTellsTheAccountUnderItsMessage) {
  const account::Fixture fixture = account::Ff1();
  UiFolder f;
  account::WriteAll(f.dir, fixture.inputs);
  // The run expects this list at the program's path, not beside the inputs, so it is copied there
  // before the window is built. copy_file throws when the source is missing, which fails the test
  // at once.
  std::filesystem::copy_file(f.dir / "siyo4.csv", f.Program("siyo4.csv"));
  f.Set(u"SAVEFF1", FromPath(f.dir / "FF1"));
  // The message ends in one newline and each fact brings another in front of it. With facts A and
  // B the text is the message, an empty line, A, then B, without a newline at the end. The
  // scripted box compares the whole string, so this layout is part of the test.
  std::u16string text = u"電カル連携ファイルが作成されました\n";
  for (const AccountFact& fact : fixture.account) text += u"\n" + fact.text;
  ScriptedDialogs dialogs({Info(text)});
  ScriptedWindowOpener windows(dialogs);
  TfrmFF1MergeVCL2 frm(f.ws, dialogs, windows);
  frm.show();
  Get<QLineEdit>(frm, "Edit3")->setText(QStringLiteral("202404"));
  Get<QLineEdit>(frm, "Edit4")->setText(Q(FromPath(f.dir / "earlier.csv")));
  Get<QPushButton>(frm, "Button2")->click();
  // The box must be the only one: the FF1 window tells its account here and asks for no result
  // window.
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

// Both modes: each file's result window is handed its own account; the list of numbers without a
// definition brings 詳細.
TEST(RunAccountWindows, TheReplaceWindowShowsEachFilesAccountWithItsList) {
  const account::Fixture exportFile = account::ExportReplace();
  UiFolder f;
  account::WriteAll(f.dir, exportFile.inputs);
  account::WriteAll(f.dir, account::ClaimFiles());
  f.dir.Write("claim-defs.csv", account::kClaimDefinitions);
  ModalDriver modal;
  std::vector<bool> details;
  std::vector<std::u16string> lines;
  // Shared by both blocks below, so `details` and `lines` run on across them: the export file
  // first, then 社保, then 国保.
  const auto look = [&](QDialog& d) {
    details.push_back(Get<QPushButton>(d, "Button2")->isVisible());
    lines.push_back(Text(Get<QLabel>(d, "Label2")->text()));
  };
  {
    // Each mode has its own block so that its dialogs are destroyed, and any step left over is
    // reported, before the next mode starts.
    ScriptedDialogs dialogs({Result(u"kenshinR.txtが作成されました")});
    ScriptedWindowOpener windows(dialogs);
    ShowRealResultWindows(f, dialogs, windows, modal, 1, look);
    TfrmReplace frm(f.ws, dialogs, windows);
    // The mode is set before the window is shown. Mode 1 takes its input file from Edit1, while
    // mode 2 below takes two files from mstFile1 and mstFile2; both read the definitions from
    // Edit3.
    frm.minKbn = 1;
    frm.show();
    Get<QLineEdit>(frm, "Edit1")->setText(Q(FromPath(f.dir / "kenshin.txt")));
    Get<QLineEdit>(frm, "Edit3")->setText(Q(FromPath(f.dir / "defs.csv")));
    Get<QPushButton>(frm, "Button1")->click();
    EXPECT_EQ(ResultAccounts(dialogs), std::vector<std::string>{account::SummaryLines(exportFile.account)});
  }
  {
    ScriptedDialogs dialogs({Result(u"shaho_1R.UKEが作成されました"), Result(u"kokuho_2R.UKEが作成されました")});
    ScriptedWindowOpener windows(dialogs);
    ShowRealResultWindows(f, dialogs, windows, modal, 2, look);
    TfrmReplace frm(f.ws, dialogs, windows);
    frm.minKbn = 2;
    frm.mstFile1 = FromPath(f.dir / "shaho.UKE");
    frm.mstFile2 = FromPath(f.dir / "kokuho.UKE");
    frm.show();
    Get<QLineEdit>(frm, "Edit3")->setText(Q(FromPath(f.dir / "claim-defs.csv")));
    Get<QPushButton>(frm, "Button1")->click();
    EXPECT_EQ(ResultAccounts(dialogs), (std::vector<std::string>{account::SummaryLines(account::ReplacedShaho()),
                                                                 account::SummaryLines(account::ReplacedKokuho())}));
  }
  // One entry per result window: the export file and the 社保 file each have a list to show, the 国保
  // file has none, so its button stays hidden.
  EXPECT_EQ(details, (std::vector<bool>{true, true, false})) << "the 国保 file met every number it looked up";
  EXPECT_EQ(lines, (std::vector<std::u16string>{AccountLine(exportFile.account), AccountLine(account::ReplacedShaho()),
                                                AccountLine(account::ReplacedKokuho())}));
}

TEST(RunAccountWindows, ThePostalCodeWindowHandsBothKindsAccountsToTheResultWindow) {
  const account::Fixture csv = account::PostcodeCsv();
  const account::Fixture tsv = account::PostcodeTsv();
  UiFolder f;
  account::WriteAll(f.dir, csv.inputs);
  account::WriteAll(f.dir, tsv.inputs);
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TfrmOYubin frm(f.ws, dialogs, windows);
  frm.show();
  // Year 06 of the Reiwa era is 2024, so with month 04 the expected file name starts with 202404.
  Get<QComboBox>(frm, "ComboBox1")->setEditText(QStringLiteral("06"));
  Get<QComboBox>(frm, "ComboBox2")->setEditText(QStringLiteral("04"));
  const std::u16string created = u"202404_postcode.csvが作成されました";
  dialogs.Expect({Info(lists::postcode::kChooseInputPrompt), Open(f.dir / "OUTPUT.csv"), Result(created),
                  Info(lists::postcode::kChooseInputPrompt), Open(f.dir / "form1.txt"), Open(f.dir / "defs.csv"),
                  Result(created)});
  // Button2 brings the prompt and the choice of an input file, Button3 the choice of the
  // definitions, and Button1 runs. The first two clicks make the CSV run, the last three the form
  // run, which needs the extra file.
  for (const char* button : {"Button2", "Button1", "Button2", "Button3", "Button1"})
    Get<QPushButton>(frm, button)->click();
  EXPECT_EQ(ResultAccounts(dialogs),
            (std::vector<std::string>{account::SummaryLines(csv.account), account::SummaryLines(tsv.account)}));
}

TEST(RunAccountWindows, TheHealthCheckupWindowHandsItsAccountToTheResultWindow) {
  const account::Fixture fixture = account::Tokutei();
  UiFolder f;
  account::WriteAll(f.dir, fixture.inputs);
  ScriptedDialogs dialogs({Result(u"202404_carte_特定健診.csvが作成されました")});
  ScriptedWindowOpener windows(dialogs);
  TfrmTokutei frm(f.ws, dialogs, windows);
  frm.show();
  Get<QComboBox>(frm, "ComboBox1")->setEditText(QStringLiteral("06"));
  Get<QComboBox>(frm, "ComboBox2")->setEditText(QStringLiteral("04"));
  // Both paths are typed rather than picked, so the script needs no file dialog, only the result
  // window.
  Get<QLineEdit>(frm, "Edit1")->setText(Q(FromPath(f.dir / "checkup.csv")));
  Get<QLineEdit>(frm, "Edit2")->setText(Q(FromPath(f.dir / "add.csv")));
  Get<QPushButton>(frm, "Button1")->click();
  EXPECT_EQ(ResultAccounts(dialogs), std::vector<std::string>{account::SummaryLines(fixture.account)});
}

}  // namespace
}  // namespace tolvik::ui::test
