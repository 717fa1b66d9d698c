// The two checkup converter windows: their controls, every flow of their buttons through the
// scripted dialogs, and the bytes they write against the command line's for the same input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "checkup/convert1.h"
#include "checkup/ff_fixture.h"
#include "checkup/messages.h"
#include "checkup/new_header.h"
#include "core/run/messages.h"
#include "core/text/utf.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/run_cli.h"
#include "tool_window_checks.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/main_window.h"
#include "ui/option_window.h"
#include "ui/qt_window_opener.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using checkup::test::CrLf;
using checkup::test::FfLine;
using tolvik::test::ReadBytes;
using tolvik::test::Sjis;

constexpr char16_t kPrompt[] = u"変換前ファイルを選択します";
// Stands for a file dialog closed without a choice in an Open step.
const std::nullopt_t kCancel = std::nullopt;

// One FF file of each kind the converters meet, in a folder outside the program folder.
struct FfFiles {
  UiFolder f;
  // Converter 1: two patients, 53 fields.
  std::filesystem::path ff1 = f.dir.Write(
      "in/FF202405.txt",
      CrLf({FfLine(53, {{0, "ID"}, {1, "NAME"}, {3, "YM"}}),
            FfLine(53, {{0, "000123"}, {1, Sjis(u"山田")}, {3, "202405"}, {5, "1234567"}, {6, "165.8"}, {22, "6"}}),
            FfLine(53, {{0, "7"}, {1, Sjis(u"佐藤")}, {3, "202405"}, {7, "60"}, {37, "120.7"}, {52, "99.9"}})}));
  // Converter 2: the old layout (141 fields) and the new one (item codes in the header).
  std::filesystem::path oldFf = f.dir.Write(
      "in/FF202605.txt", CrLf({"h", FfLine(141, {{0, "00042"}, {1, Sjis(u"山田")}, {3, "202605"}, {5, "1234567"}})}));
  // The one input whose month is 202606. Its patient 00123 is the 123 in the last field of
  // recelist.csv.
  std::filesystem::path newFf =
      f.dir.Write("in/FF202606.txt", CrLf({"PT_0001\tx\tx\tIO_0001", FfLine(4, {{0, "00123"}, {3, "202606"}})}));
  // Claim data rather than an FF file: it has lines, but converter 1 gets no data row from them.
  std::filesystem::path claim = f.dir.Write("in/claim.UKE", CrLf({"IR,1,13,1,1234567", "RE,1,1112,42405"}));
  std::filesystem::path empty = f.dir.Write("in/empty.txt", "");
  // A header and nothing under it. Converter 2 turns it down when it is chosen; converter 1 is
  // tested with it typed in the box and turns it down on Button1.
  std::filesystem::path oneLine = f.dir.Write("in/one.txt", "header only\r\n");
  // The hidden export names its output 202405_carte.csv after the fourth field, as the file's own
  // name holds no month.
  std::filesystem::path csv = f.dir.Write("in/plain.csv", CrLf({"h1,h2", "a,\"b c\",x,202405"}));
  // Field 22 must be a number, as the 6 in ff1 is; abc makes the conversion fail.
  std::filesystem::path badHba1c =
      f.dir.Write("in/bad.txt", CrLf({FfLine(53, {}), FfLine(53, {{0, "1"}, {3, "202405"}, {22, "abc"}})}));

  FfFiles() {
    f.ws.receiptList = f.dir / "in/recelist.csv";
    f.dir.Write("in/recelist.csv", "000456,a,b,c,123\r\n");
  }
  // What the program folder holds besides its fixed inputs.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f.ws.programDir)) {
      std::string name = e.path().filename().string();
      if (name != "user.ini" && name != "pelmora.csv") names.push_back(name);
    }
    // directory_iterator gives names in no fixed order, so they are sorted to compare with the
    // lists in the tests.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The bytes tolvik-cli writes for `args`, in a folder of its own.
  std::string CliBytes(std::vector<std::string> args, const std::string& output) const {
    const auto out = f.dir / "cli";
    std::filesystem::create_directories(out);
    // args[0] is the subcommand and must be there. The output folder goes right behind it, so
    // "convert", file becomes "convert", "--out", folder, file. args is the function's own copy,
    // so the caller's list stays as it was.
    args.insert(args.begin() + 1, {"--out", out.string()});
    auto run = tolvik::test::RunCli(TOLVIK_CLI_PATH, args);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
    // returns void.
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadBytes(out / output);
  }
};

struct Control {
  const char* name;
  std::u16string caption;
  bool visible;
};

// Checks the look both converters share. The window is shown first, because a child counts as
// visible only once its window is. The controls must be listed top to bottom, since the last loop
// walks them in that order.
void ExpectLayout(QDialog& frm, const std::u16string& title, QSize size, const std::vector<Control>& controls) {
  frm.show();
  EXPECT_EQ(Text(frm.windowTitle()), title);
  ExpectToolLook(frm, size);
  auto* close = Get<QPushButton>(frm, "BitBtn1");
  EXPECT_EQ(Text(close->text()), u"閉じる(&C)");
  EXPECT_GT(close->x(), frm.width() / 2);
  EXPECT_LT(close->y(), 20);
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* w = Get<QWidget>(frm, c.name);
    EXPECT_EQ(w->isVisible(), c.visible);
    EXPECT_TRUE(frm.rect().contains(w->geometry())) << "inside the window";
    // The caption comes from a label or else from a button, so the list can hold only those two
    // kinds; the path box is checked apart.
    const QString caption =
        qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : Get<QPushButton>(frm, c.name)->text();
    EXPECT_EQ(Text(caption), c.caption);
    EXPECT_EQ(AccessibleName(w), c.caption);
  }
  // The label names the path box for a screen reader.
  EXPECT_EQ(AccessibleName(Get<QLineEdit>(frm, "Edit1")), u"変換前ファイル：");
  EXPECT_FALSE(Get<QPlainTextEdit>(frm, "Memo1")->isVisible());
  // The visible buttons in one column, top to bottom, below the path box.
  int bottom = Get<QLineEdit>(frm, "Edit1")->geometry().bottom();
  // bottom starts at the lower edge of the path box and moves to that of each visible button in
  // turn, so a button must start below the one before it.
  for (const Control& c : controls) {
    auto* button = frm.findChild<QPushButton*>(QString::fromLatin1(c.name));
    if (!button || !c.visible) continue;
    EXPECT_GT(button->y(), bottom) << c.name << " out of order";
    // One pixel is allowed for rounding: a button 220 wide centred in 420 covers 100 to 319, and
    // QRect::center() gives 209, not 210.
    EXPECT_LE(std::abs(button->geometry().center().x() - frm.width() / 2), 1) << c.name << " not centred";
    bottom = button->geometry().bottom();
  }
  ExpectUnclipped(frm);
}

TEST(ConvertWindows, ShowEveryControlWithItsCaptionTheHiddenOnesHidden) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  {
    TfrmConvert frm(f.ws, dialogs, windows);
    ExpectLayout(frm, u"KAVELコンバーター", QSize(420, 160),
                 {{"Label1", u"変換前ファイル：", true},
                  {"Button3", u"変換前ファイル選択", true},
                  {"Button1", u"電カル連携ファイル作成", true},
                  {"Button2", u"CSV", false}});
  }
  {
    TfrmConvert2 frm(f.ws, dialogs, windows);
    ExpectLayout(frm, u"KAVELコンバーター２", QSize(420, 194),
                 {{"Label1", u"変換前ファイル：", true},
                  {"Button3", u"変換前ファイル選択", true},
                  {"Button1", u"電カル連携ファイル作成", true},
                  {"Button5", u"変換前ファイル匿名化", true},
                  {"Button2", u"CSV", false},
                  {"Button6", u"pelmora", false}});
  }
}

// A press of a button, with the path box first set to `type` where given, and what it asks.
struct Press {
  // No value leaves the box as the last press left it; an empty string clears it.
  std::optional<std::u16string> type;
  const char* button;
  std::vector<Step> script;
};

// One user story: its presses run in order in the same window, so a later press meets what an
// earlier one chose or left in the box.
struct Flow {
  const char* name;
  std::vector<Press> presses;
  std::u16string edit1;              // the path box afterwards
  std::vector<std::string> outputs;  // what the program folder holds afterwards
};

// Each flow in a fresh window over an empty program folder.
template <class Window>
void RunFlows(const FfFiles& x, const std::vector<Flow>& flows) {
  for (const Flow& flow : flows) {
    SCOPED_TRACE(flow.name);
    // Emptied for each flow, so that Outputs() lists what this flow alone wrote. The inputs stay,
    // as they lie outside the program folder.
    std::filesystem::remove_all(x.f.ws.programDir);
    std::filesystem::create_directories(x.f.ws.programDir);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    Window frm(x.f.ws, dialogs, windows);
    frm.show();
    for (const Press& press : flow.presses) {
      if (press.type) Get<QLineEdit>(frm, "Edit1")->setText(Q(*press.type));
      // Queued press by press, after the box is set and just before the click that raises the
      // boxes.
      dialogs.Expect(press.script);
      Get<QPushButton>(frm, press.button)->click();
    }
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), flow.edit1);
    EXPECT_EQ(x.Outputs(), flow.outputs);
  }
}

std::u16string P(const std::filesystem::path& file) {
  return FromPath(file);
}

// The cancel flows show what converter 1 remembers. After ff1 is chosen a cancel is silent, even
// with other text in the box. Choosing the empty file is refused and leaves ff1's path in the box,
// but it drops the remembered choice, so the next cancel warns again.
TEST(ConvertWindow, EveryFlowOfItsButtons) {
  const FfFiles x;
  const std::u16string created = u"202405_carte.csvが作成されました";
  RunFlows<TfrmConvert>(
      x,
      {
          {"choose, then make the linkage CSV",
           {{{}, "Button3", {Info(kPrompt), Open(x.ff1)}}, {{}, "Button1", {Result(created)}}},
           P(x.ff1),
           {"202405_carte.csv"}},
          {"a path typed by hand", {{P(x.ff1), "Button1", {Result(created)}}}, P(x.ff1), {"202405_carte.csv"}},
          {"a cancel before any choice warns",
           {{{}, "Button3", {Info(kPrompt), Open(kCancel), Warn(kNotFfFile)}}},
           u"",
           {}},
          {"a file without lines is refused",
           {{{}, "Button3", {Info(kPrompt), Open(x.empty), Warn(kNotFfFile)}}},
           u"",
           {}},
          {"a cancel after a choice leaves what the box holds and shows nothing",
           {{{}, "Button3", {Info(kPrompt), Open(x.ff1)}}, {u"typed.txt", "Button3", {Info(kPrompt), Open(kCancel)}}},
           u"typed.txt",
           {}},
          {"a file without lines after a choice: a later cancel warns again",
           {{{}, "Button3", {Info(kPrompt), Open(x.ff1)}},
            {{}, "Button3", {Info(kPrompt), Open(x.empty), Warn(kNotFfFile)}},
            {{}, "Button3", {Info(kPrompt), Open(kCancel), Warn(kNotFfFile)}}},
           P(x.ff1),
           {}},
          {"an empty box or a missing file",
           {{u"", "Button1", {Warn(kFileMissing)}}, {P(x.f.dir / "none.txt"), "Button1", {Warn(kFileMissing)}}},
           P(x.f.dir / "none.txt"),
           {}},
          {"a file that gives no data row writes nothing",
           {{P(x.claim), "Button1", {Warn(kNotFfFile)}}, {P(x.oneLine), "Button1", {Warn(kNotFfFile)}}},
           P(x.oneLine),
           {}},
          {"a value that is no number ends in the error box",
           {{P(x.badHba1c), "Button1", {Fails()}}},
           P(x.badHba1c),
           {}},
          {"the hidden CSV export writes without a word", {{P(x.csv), "Button2", {}}}, P(x.csv), {"202405_carte.csv"}},
          {"the hidden CSV export of a missing file", {{u"", "Button2", {Fails()}}}, u"", {}},
      });
}

// Converter 2 differs from converter 1 on a missing file, which ends in the error box instead of a
// warning. It also refuses a file without a second line already at the choice, and a box holding
// one space counts as empty for Button5.
TEST(Convert2Window, EveryFlowOfItsButtons) {
  const FfFiles x;
  // The inputs carry different months, so the message tells which file was converted: with oldFf
  // chosen and newFf typed over it, 202606 must come out.
  const std::u16string oldCreated = u"202605_carte.csvが作成されました";
  const std::u16string newCreated = u"202606_carte.csvが作成されました";
  RunFlows<TfrmConvert2>(
      x,
      {
          {"old layout",
           {{{}, "Button3", {Info(kPrompt), Open(x.oldFf)}}, {{}, "Button1", {Result(oldCreated)}}},
           P(x.oldFf),
           {"202605_carte.csv"}},
          {"new layout",
           {{{}, "Button3", {Info(kPrompt), Open(x.newFf)}}, {{}, "Button1", {Result(newCreated)}}},
           P(x.newFf),
           {"202606_carte.csv"}},
          {"a box edited after a choice converts the file it names, by its own month",
           {{{}, "Button3", {Info(kPrompt), Open(x.oldFf)}}, {P(x.newFf), "Button1", {Result(newCreated)}}},
           P(x.newFf),
           {"202606_carte.csv"}},
          {"a path typed by hand", {{P(x.oldFf), "Button1", {Result(oldCreated)}}}, P(x.oldFf), {"202605_carte.csv"}},
          {"a cancel warns and leaves the box",
           {{u"typed.txt", "Button3", {Info(kPrompt), Open(kCancel), Warn(kNotFfFile)}}},
           u"typed.txt",
           {}},
          {"a file without a second line is refused",
           {{{}, "Button3", {Info(kPrompt), Open(x.oldFf)}},
            {{}, "Button3", {Info(kPrompt), Open(x.oneLine), Warn(kNotFfFile)}}},
           P(x.oldFf),
           {}},
          {"an empty box, or a file without a usable second line, writes nothing",
           {{u"", "Button1", {Warn(checkup::kNoFileChosen)}}, {P(x.oneLine), "Button1", {Warn(kNotFfFile)}}},
           P(x.oneLine),
           {}},
          {"a missing file ends in the error box",
           {{P(x.f.dir / "none.txt"), "Button1", {Fails()}}},
           P(x.f.dir / "none.txt"),
           {}},
          {"the anonymised copy",
           {{{}, "Button3", {Info(kPrompt), Open(x.oldFf)}},
            {{}, "Button5", {Result(u"FF202605ano.txtが作成されました")}}},
           P(x.oldFf),
           {"FF202605ano.txt"}},
          {"the anonymised copy of an empty box", {{u" ", "Button5", {Warn(checkup::kNoFileChosen)}}}, u" ", {}},
          {"the hidden CSV export writes without a word", {{P(x.csv), "Button2", {}}}, P(x.csv), {"202405_carte.csv"}},
      });
}

// The windows and the command line share their cores: the same input gives the same bytes, and the
// result window gets the output's bare name.
TEST(ConvertWindows, WriteWhatTheCommandLineWritesAndHandItToTheResultWindow) {
  const FfFiles x;
  // Button6 reads its mapping from the program folder, and the command line gets the same file by
  // --mapping.
  x.f.dir.Write("program/pelmora.csv", Sjis(u"患者氏名,\r\nカルテ番号,ID\r\n"));
  struct Case {
    const char* button;
    bool converter2;
    std::filesystem::path input;
    std::string output;
    std::vector<std::string> cli;
    bool result;  // the result window follows; the hidden export shows nothing
  };
  // The outputs of the cases have different names, so one left by an earlier case can't stand in
  // for a later one. Only the newFf run names recelist.csv on the command line.
  const Case cases[] = {
      {"Button1", false, x.ff1, "202405_carte.csv", {"convert", x.ff1.string()}, true},
      {"Button1", true, x.oldFf, "202605_carte.csv", {"convert2", x.oldFf.string()}, true},
      {"Button1",
       true,
       x.newFf,
       "202606_carte.csv",
       {"convert2", x.newFf.string(), "--recelist", x.f.ws.receiptList.string()},
       true},
      {"Button5", true, x.oldFf, "FF202605ano.txt", {"anonymize-ff", x.oldFf.string()}, true},
      {"Button6",
       true,
       x.oldFf,
       "output.tsv",
       {"pelmora", x.oldFf.string(), "--mapping", (x.f.ws.programDir / "pelmora.csv").string()},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cli[0]);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    if (c.result) dialogs.Expect({Result(FromUtf8(c.output) + kCreated)});
    // Held as QDialog because the case picks the window type. Declared last, so the window goes
    // before the dialogs and the opener it uses.
    std::unique_ptr<QDialog> frm;
    if (c.converter2)
      frm = std::make_unique<TfrmConvert2>(x.f.ws, dialogs, windows);
    else
      frm = std::make_unique<TfrmConvert>(x.f.ws, dialogs, windows);
    frm->show();
    Get<QLineEdit>(*frm, "Edit1")->setText(Q(FromPath(c.input)));
    Get<QPushButton>(*frm, c.button)->click();
    if (c.result) {
      ASSERT_EQ(dialogs.calls.size(), 1u);
      EXPECT_EQ(dialogs.calls[0].details, (std::vector<std::u16string>{FromUtf8(c.output), u""}));
    }
    const std::string bytes = ReadBytes(x.f.ws.programDir / c.output);
    // Checked as well, since two empty results would compare as equal.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, x.CliBytes(c.cli, c.output));
  }
}

// A failed pelmora export writes its line on standard output as the command line does; the user,
// who has no console, reads the same text in the error box.
TEST(Convert2Window, APelmoraErrorReachesStandardOutputAndTheErrorBox) {
  const FfFiles x;  // no "pelmora.csv" in the program folder
  // The order matters: the console line comes first, then the error box.
  ScriptedDialogs dialogs({{Box::Console, std::nullopt, false, std::nullopt}, Fails()});
  ScriptedWindowOpener windows(dialogs);
  TfrmConvert2 frm(x.f.ws, dialogs, windows);
  frm.show();
  Get<QLineEdit>(frm, "Edit1")->setText(Q(FromPath(x.oldFf)));
  Get<QPushButton>(frm, "Button6")->click();
  ASSERT_EQ(dialogs.calls.size(), 2u);
  const std::u16string line = dialogs.calls[0].text;
  EXPECT_EQ(line.substr(0, 7), u"Error: ");
  EXPECT_NE(line.find(u"pelmora.csv"), std::u16string::npos) << ToUtf8(line);
  EXPECT_EQ(dialogs.calls[1].text, line);
  EXPECT_EQ(x.Outputs(), std::vector<std::string>{});
}

// A refused run of converter 2 leaves an earlier pelmora export in place: only a conversion in the
// old layout replaces it.
TEST(Convert2Window, ARefusedRunLeavesAnEarlierExport) {
  const FfFiles x;
  x.f.dir.Write("program/output.tsv", "earlier");
  // One box for each input: the warning for the file without a second line, the error for the
  // missing file.
  ScriptedDialogs dialogs({Warn(kNotFfFile), Fails()});
  ScriptedWindowOpener windows(dialogs);
  TfrmConvert2 frm(x.f.ws, dialogs, windows);
  frm.show();
  for (const auto& input : {x.oneLine, x.f.dir / "none.txt"}) {
    Get<QLineEdit>(frm, "Edit1")->setText(Q(FromPath(input)));
    Get<QPushButton>(frm, "Button1")->click();
  }
  EXPECT_EQ(x.Outputs(), std::vector<std::string>{"output.tsv"});
}

// The keyboard reaches every visible control in order, Space presses the focused button, and
// Alt+C closes the window.
TEST(ConvertWindows, WorkFromTheKeyboard) {
  UiFolder f;
  struct Case {
    const char* title;
    std::function<std::unique_ptr<QDialog>(ScriptedDialogs&, WindowOpener&)> make;
    std::vector<const char*> tabOrder;
  };
  const Case cases[] = {
      {"KAVELコンバーター",
       [&](ScriptedDialogs& d, WindowOpener& w) { return std::make_unique<TfrmConvert>(f.ws, d, w); },
       {"Edit1", "Button3", "Button1", "BitBtn1"}},
      {"KAVELコンバーター２",
       [&](ScriptedDialogs& d, WindowOpener& w) { return std::make_unique<TfrmConvert2>(f.ws, d, w); },
       {"Edit1", "Button3", "Button1", "Button5", "BitBtn1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    std::unique_ptr<QDialog> frm = c.make(dialogs, windows);
    frm->show();
    // Focus and keys need an active window, and activation comes from the window system a little
    // later, hence the wait.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    // One step more than there are controls, to see Tab wrap round: with four names, step 4 takes
    // index 0 and expects Edit1 again.
    for (size_t i = 0; i <= c.tabOrder.size(); ++i) {
      const char* want = c.tabOrder[i % c.tabOrder.size()];
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), want) << "step " << i;
      if (QApplication::focusWidget()->objectName() == QStringLiteral("Button3")) {
        // A cancel with no earlier choice warns in both converters and leaves the window open, so
        // the walk can go on from Button3.
        dialogs.Expect({Info(kPrompt), Open(kCancel), Warn(kNotFfFile)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(frm.get(), Qt::Key_C, Qt::AltModifier);
    // Waits in steps of 10 ms, about a second in all, and stops as soon as the window is hidden.
    for (int i = 0; i < 100 && frm->isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
    EXPECT_FALSE(frm->isVisible());
  }
}

// The real way in: "オプション" of the main window opens the menu with the two claim paths, and
// each converter button creates its window anew over the menu.
TEST(ConvertWindows, OpenFromTheMainWindowThroughTheToolMenu) {
  UiFolder f;
  ScriptedDialogs dialogs;
  // The real opener, unlike the scripted one in the other tests here, so the windows run modally
  // and ModalDriver has to press their buttons.
  QtWindowOpener windows(f.ws, dialogs);
  TfrmMain frmMain(f.ws, dialogs, windows);
  frmMain.show();
  // The trailing space is there to show that the path is handed over untouched.
  Get<QLineEdit>(frmMain, "Edit1")->setText(QStringLiteral("C:\\社保.UKE "));
  Get<QLineEdit>(frmMain, "Edit2")->setText(QStringLiteral("C:\\国保.UKE"));
  ModalDriver modal;
  // Set by the frmOption handler before a converter opens, since the converters open from clicks
  // made inside that handler.
  QDialog* menu = nullptr;
  modal.When("frmOption", [&](QDialog& d) {
    menu = &d;
    auto* option = qobject_cast<TfrmOption*>(&d);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->mstFile1, u"C:\\社保.UKE ");
    EXPECT_EQ(option->mstFile2, u"C:\\国保.UKE");
    // Each window twice: what was typed into the first one is gone in the second.
    for (const char* button : {"Button1", "Button1", "Button3", "Button3"}) Get<QPushButton>(d, button)->click();
    // By now the four converter windows have opened and closed in turn, since a click returns only
    // after the handler has closed the window it opened. This press closes the menu itself.
    Get<QPushButton>(d, "BitBtn1")->click();
  });
  // One handler for each opening, listed in the order in which the menu's clicks open the windows.
  for (const char* name : {"frmConvert", "frmConvert", "frmConvert2", "frmConvert2"}) {
    // name is copied, since the loop variable is gone by the time the handler runs; menu is taken
    // by reference because it is still null here.
    modal.When(name, [&, name](QDialog& d) {
      EXPECT_EQ(d.parentWidget(), menu) << name;
      auto* edit = Get<QLineEdit>(d, "Edit1");
      EXPECT_EQ(Text(edit->text()), u"") << name << " starts empty";
      edit->setText(QStringLiteral("typed"));
      Get<QPushButton>(d, "BitBtn1")->click();
    });
  }
  // Comes last, because the whole chain of windows runs inside this click and their handlers must
  // be registered by then.
  Get<QPushButton>(frmMain, "Button6")->click();
}

}  // namespace
}  // namespace tolvik::ui::test
