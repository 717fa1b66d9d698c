/*
 * Drives the replace window in its two modes: mode 1 converts an export file chosen in the window,
 * mode 2 converts the two claim files whose paths are set before it is shown. A ReplaceRun writes
 * real input files to a test folder and builds the form on scripted dialogs, so a test lists the
 * boxes it expects, with their answers, and then clicks. The form's edit boxes, the stored
 * settings and the files in the program folder are checked afterwards. For successful runs the
 * output is also compared byte for byte with what the command-line program writes from the same
 * inputs.
 */
#include "ui/replace_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "claim_files.h"
#include "core/text/utf.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/run_cli.h"
#include "tool_window_checks.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

constexpr char16_t kChooseInput[] = u"変換前ファイルを選択します";
constexpr char16_t kChooseDefinitions[] = u"変換定義ファイルファイルを選択します";
// Expected for an empty input file, and also for a cancelled choice while no usable input is held.
// kNoFile is the answer when a run finds an empty path or one that names no file.
constexpr char16_t kNotFf[] = u"正しいFFファイルではありません。";
constexpr char16_t kNotDefinitions[] = u"変換定義ファイルではありません。";
constexpr char16_t kNoDefinitionFile[] = u"変更定義ファイルがファイルがありません。";
constexpr char16_t kNoFile[] = u"ファイルがありません。";

// An export file, a definition file, both claim files, and empty files of each kind.
struct ReplaceFolder {
  // Stays the first member: the initializers below write through f.dir, and members are
  // initialized in the order they are declared.
  UiFolder f;
  // Only the first row matches a definition: 0000000123 is 123 padded to ten digits. The second
  // row, with 0000000124 and a plain x, has to come through a run unchanged.
  std::filesystem::path input = f.dir.Write("in/kenshin.txt", "1\t0000000123\t0000000123\r\n2\t0000000124\tx\r\n");
  std::filesystem::path definitions = f.dir.Write("in/defs.csv", "123,456\r\n123-01,999\r\n");
  std::filesystem::path shaho = f.dir.Write("in/s.UKE", ClaimFile('1'));
  std::filesystem::path kokuho = f.dir.Write("in/k.UKE", ClaimFile('2'));
  std::filesystem::path empty = f.dir.Write("in/empty.txt", "");
  // Three bytes long but without text, so a check on file size alone would accept it.
  std::filesystem::path bomOnly = f.dir.Write("in/bom.txt", "\xEF\xBB\xBF");
};

// Claim paths for ReplaceRun: the folder's 社保 and 国保 files.
constexpr char16_t kShaho[] = u"<shaho>";
constexpr char16_t kKokuho[] = u"<kokuho>";

// The window shown in a mode, with the claim paths the tool menu hands over.
struct ReplaceRun {
  // The order of these members matters: windows takes dialogs, and frm takes the workspace of t
  // and both of the others. Destruction runs backwards, so the form goes before the objects it was
  // given.
  ReplaceFolder t;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows{dialogs};
  TfrmReplace frm{t.f.ws, dialogs, windows};
  explicit ReplaceRun(int mode, const std::u16string& shaho = u"", const std::u16string& kokuho = u"") {
    frm.minKbn = mode;
    // The folder's paths exist only once t is built, so a test passes a marker and it is exchanged
    // here. Other values, such as u"" or u"s.UKE", reach the form as they are. The fields are
    // filled before show(), so the form first appears in its mode and with its paths.
    frm.mstFile1 = shaho == kShaho ? FromPath(t.shaho) : shaho;
    frm.mstFile2 = kokuho == kKokuho ? FromPath(t.kokuho) : kokuho;
    frm.show();
  }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(frm, name); }
  std::u16string EditText(const char* name) const { return Text(Edit(name)->text()); }
  void Press(const char* button, std::vector<Step> boxes) {
    // The expected boxes go in before the click, because click() runs the button's handler before
    // it returns.
    dialogs.Expect(std::move(boxes));
    Get<QPushButton>(frm, button)->click();
  }
};

TEST(ReplaceWindow, EachModeShowsItsCaptionAndItsControls) {
  struct Case {
    int mode;
    std::u16string caption;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {1, u"リプレース", {"BitBtn1", "Button2", "Label2", "Edit1", "Label1", "Edit3", "Button1"}},
      {2, u"リプレース２", {"BitBtn1", "Button4", "Label1", "Edit3", "Button1"}},
  };
  // The names a screen reader gets. An edit box carries the text of its label, so Label2 and Edit1
  // share one, as do Label1 and Edit3. Button3, CheckBox1, Label3, Edit2 and Edit4 are in neither
  // mode's shown set but must still exist.
  const std::pair<const char*, std::u16string> captions[] = {
      {"BitBtn1", u"閉じる(C)"},
      {"Button2", u"変換前ファイル選択"},
      {"Button4", u"変換定義ファイル選択"},
      {"Button3", u"変換前フォルダ選択"},
      {"Label2", u"変換前ファイル："},
      {"Edit1", u"変換前ファイル："},
      {"Label1", u"変更定義ファイル："},
      {"Edit3", u"変更定義ファイル："},
      {"Button1", u"変換実行"},
      {"CheckBox1", u"0詰め10桁にする"},
      {"Label3", u"桁数："},
      {"Edit2", u"桁数："},
      {"Edit4", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ReplaceRun r(c.mode, u"s.UKE", u"k.UKE");
    EXPECT_EQ(Text(r.frm.windowTitle()), c.caption);
    ExpectToolLook(r.frm, QSize(440, 196));
    for (const auto& [name, caption] : captions) {
      SCOPED_TRACE(name);
      auto* w = Get<QWidget>(r.frm, name);
      // Compared in both directions: a control outside the set that turns visible fails as well as
      // a listed one that is hidden.
      EXPECT_EQ(w->isVisible(), c.shown.count(name) > 0);
      EXPECT_EQ(AccessibleName(w), caption);
    }
    // Mode 1 shows Button2 and mode 2 shows Button4, so the two can take the same place.
    EXPECT_EQ(Get<QPushButton>(r.frm, "Button2")->geometry(), Get<QPushButton>(r.frm, "Button4")->geometry());
    // Hidden in both modes yet ticked, so the user has no way to change it in the window.
    EXPECT_TRUE(Get<QCheckBox>(r.frm, "CheckBox1")->isChecked());
    for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4"}) EXPECT_EQ(r.EditText(box), u"") << box;
    ExpectUnclipped(r.frm);
  }
}

// One press asks for the input and then for the definitions, and a refused input does not stop the
// second question. The window holds its accepted choices apart from the edit boxes: a cancel is
// silent while a good choice is held, and is refused with a warning when none is.
TEST(ReplaceWindow, ModeOneChoosesTheInputThenTheDefinitionFile) {
  using Presses = std::vector<std::vector<Step>>;  // the boxes of each press of "変換前ファイル選択"
  using Want = std::function<std::u16string(const ReplaceFolder&)>;
  struct Case {
    const char* name;
    std::function<Presses(const ReplaceFolder&)> presses;
    Want edit1;
    Want edit3;
  };
  // Functions and not values, because the paths belong to the folder that each ReplaceRun creates
  // inside the loop.
  const Want none = [](const ReplaceFolder&) { return std::u16string(); };
  const Want input = [](const ReplaceFolder& t) { return FromPath(t.input); };
  const Want definitions = [](const ReplaceFolder& t) { return FromPath(t.definitions); };
  const auto chosen = [](const ReplaceFolder& t) {
    return std::vector<Step>{Info(kChooseInput), Open(t.input), Info(kChooseDefinitions), Open(t.definitions)};
  };
  const Case cases[] = {
      {"both chosen", [&](const ReplaceFolder& t) { return Presses{chosen(t)}; }, input, definitions},
      {"both cancelled before any choice",
       [](const ReplaceFolder&) {
         return Presses{{Info(kChooseInput), Open(std::nullopt), Warn(kNotFf), Info(kChooseDefinitions),
                         Open(std::nullopt), Warn(kNotDefinitions)}};
       },
       none, none},
      {"an empty input and a definition file of a byte-order mark only",
       [](const ReplaceFolder& t) {
         return Presses{{Info(kChooseInput), Open(t.empty), Warn(kNotFf), Info(kChooseDefinitions), Open(t.bomOnly),
                         Warn(kNotDefinitions)}};
       },
       none, none},
      {"good choices, then both cancelled: no message",
       [&](const ReplaceFolder& t) {
         return Presses{chosen(t),
                        {Info(kChooseInput), Open(std::nullopt), Info(kChooseDefinitions), Open(std::nullopt)}};
       },
       input, definitions},
      {"good choices, then empty files: refused, the boxes keep the earlier paths",
       [&](const ReplaceFolder& t) {
         // The empty files drop the held choices but leave the old paths on view. That is why the
         // third press, a mere cancel, brings both warnings although the boxes are not blank.
         return Presses{chosen(t),
                        {Info(kChooseInput), Open(t.empty), Warn(kNotFf), Info(kChooseDefinitions), Open(t.empty),
                         Warn(kNotDefinitions)},
                        // Nothing usable is held now, so a cancel is refused too.
                        {Info(kChooseInput), Open(std::nullopt), Warn(kNotFf), Info(kChooseDefinitions),
                         Open(std::nullopt), Warn(kNotDefinitions)}};
       },
       input, definitions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceRun r(1);
    // The list returned by presses lives until the loop ends, so its steps can be moved out one
    // press at a time.
    for (std::vector<Step>& boxes : c.presses(r.t)) r.Press("Button2", std::move(boxes));
    EXPECT_EQ(r.EditText("Edit1"), c.edit1(r.t));
    EXPECT_EQ(r.EditText("Edit3"), c.edit3(r.t));
  }
}

TEST(ReplaceWindow, TheWholeRunByKeyboard) {
  ReplaceRun r(1);
  r.frm.activateWindow();
  // Without an active window focusWidget() may be null, and the key clicks below need a widget, so
  // the test stops here on failure.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&r.frm));
  EXPECT_EQ(QApplication::focusWidget(), Get<QPushButton>(r.frm, "Button2"));
  // Queued for both key presses at once: the first Space on Button2 uses the four choosing steps,
  // the second Space on Button1 uses the result.
  r.dialogs.Expect({Info(kChooseInput), Open(r.t.input), Info(kChooseDefinitions), Open(r.t.definitions),
                    Result(u"kenshinR.txtが作成されました")});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  for (const char* next : {"Edit1", "Edit3", "Button1"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(std::filesystem::exists(r.t.f.Program("kenshinR.txt")));
  QTest::keyClick(&r.frm, Qt::Key_C, Qt::AltModifier);
  // Bounded to 100 waits of 10 ms, about a second, so a window that stays open fails the check
  // below and does not hang the test.
  for (int i = 0; i < 100 && r.frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(r.frm.isVisible()) << "Alt+C closes the window";
}

TEST(ReplaceWindow, ReopeningForgetsEarlierChoices) {
  ReplaceRun r(1);
  r.Press("Button2", {Info(kChooseInput), Open(r.t.input), Info(kChooseDefinitions), Open(r.t.definitions)});
  r.frm.hide();
  r.frm.show();
  EXPECT_EQ(r.EditText("Edit1"), u"");
  EXPECT_EQ(r.EditText("Edit3"), u"");
  // Blank boxes alone would not prove the reset. The two warnings do: had the earlier files still
  // been held, this cancel would have passed without a message.
  r.Press("Button2", {Info(kChooseInput), Open(std::nullopt), Warn(kNotFf), Info(kChooseDefinitions),
                      Open(std::nullopt), Warn(kNotDefinitions)});
}

TEST(ReplaceWindow, ModeTwoChoosesTheDefinitionFileOnlyWhenBothClaimFilesWereChosen) {
  // A path of one space counts as not chosen, just like an empty one. When both are absent a
  // single combined warning comes, not two.
  const std::tuple<std::u16string, std::u16string, std::u16string> refusals[] = {
      {u"", u"k.UKE", u"社保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
      {u"s.UKE", u" ", u"国保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
      {u"", u"", u"社保および国保のレセ電ファイルの選択がありません。起動時の画面で選択してください"},
  };
  for (const auto& [shaho, kokuho, warning] : refusals) {
    ReplaceRun r(2, shaho, kokuho);
    r.Press("Button4", {Warn(warning)});  // and no dialog
    EXPECT_EQ(r.EditText("Edit3"), u"");
  }
  // Bare names are enough to get past the check for chosen claim files, so the press goes on to
  // the definition file.
  ReplaceRun r(2, u"s.UKE", u"k.UKE");
  r.Press("Button4", {Info(kChooseDefinitions), Open(r.t.empty), Warn(kNotDefinitions)});
  EXPECT_EQ(r.EditText("Edit3"), u"");
  r.Press("Button4", {Info(kChooseDefinitions), Open(r.t.definitions)});
  EXPECT_EQ(r.EditText("Edit3"), FromPath(r.t.definitions));
  // A cancel after a good choice keeps the path and brings no warning.
  r.Press("Button4", {Info(kChooseDefinitions), Open(std::nullopt)});
  EXPECT_EQ(r.EditText("Edit3"), FromPath(r.t.definitions));
}

TEST(ReplaceWindow, RunRefusesMissingFilesAndWritesNothing) {
  struct Case {
    int mode;
    const char* definitions;  // relative to the test folder; "" for an empty box
    const char* input;
    std::vector<Step> boxes;
  };
  // A path that is empty and a path to no file get the same warning, but an input that exists and
  // is empty gets kNotFf. The mode 2 row has real claim files, so its refusal comes from the blank
  // definition box.
  const Case cases[] = {
      {1, "", "in/kenshin.txt", {Warn(kNoDefinitionFile)}},
      {1, "in/none.csv", "in/kenshin.txt", {Warn(kNoDefinitionFile)}},
      {1, "in/defs.csv", "", {Warn(kNoFile)}},
      {1, "in/defs.csv", "in/none.txt", {Warn(kNoFile)}},
      {1, "in/defs.csv", "in/empty.txt", {Warn(kNotFf)}},
      {2, "", "", {Warn(kNoDefinitionFile)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.definitions) + " " + c.input);
    ReplaceRun r(c.mode, kShaho, kKokuho);
    // An empty entry must stay an empty string: joined to the folder it would give the folder's
    // own path.
    const auto path = [&](const char* p) { return *p ? FromPath(r.t.f.dir / p) : std::u16string(); };
    // Typed straight into the boxes, without the choosing dialogs, so the run itself has to check
    // the paths.
    r.Edit("Edit3")->setText(Q(path(c.definitions)));
    r.Edit("Edit1")->setText(Q(path(c.input)));
    r.Press("Button1", c.boxes);
    // Results are written to the program folder, so it has to be empty still.
    EXPECT_TRUE(std::filesystem::is_empty(r.t.f.ws.programDir));
  }
}

TEST(ReplaceWindow, ModeOneRunWritesTheExportFileAsTheCommandLineDoes) {
  ReplaceRun r(1);
  r.Press("Button2", {Info(kChooseInput), Open(r.t.input), Info(kChooseDefinitions), Open(r.t.definitions)});
  r.Press("Button1", {Result(u"kenshinR.txtが作成されました")});
  // The result window is handed two output names. Mode 1 makes one file, so the second is empty.
  ASSERT_EQ(r.dialogs.calls.back().details, (std::vector<std::u16string>{u"kenshinR.txt", u""}));
  const std::string written = tolvik::test::ReadBytes(r.t.f.Program("kenshinR.txt"));
  // 0000000123 matches the definition 123,456 in both columns and becomes 456 padded to ten
  // digits, 0000000456. The tabs and line ends are kept.
  EXPECT_EQ(written, "1\t0000000456\t0000000456\r\n2\t0000000124\tx\r\n");
  EXPECT_EQ(r.EditText("Edit4"), u"2") << "the count of definitions read";

  // The command line writes to a folder of its own, so that it cannot overwrite the file it is
  // compared with.
  const auto out = r.t.f.dir / "cli";
  std::filesystem::create_directories(out);
  auto cli = tolvik::test::RunCli(
      TOLVIK_CLI_PATH, {"replace", "--defs", r.t.definitions.string(), "--out", out.string(), r.t.input.string()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(tolvik::test::ReadBytes(out / "kenshinR.txt"), written);
}

TEST(ReplaceWindow, ModeTwoShowsEachFilesResultBeforeTheNextFileRuns) {
  ReplaceRun r(2, kShaho, kKokuho);
  r.Press("Button4", {Info(kChooseDefinitions), Open(r.t.definitions)});
  std::vector<bool> kokuhoWrittenAtResult;
  // Called at each opening of a result. At the first one k_2R.UKE must not exist yet, at the
  // second it must, which gives {false, true}. Converting both files before showing the first
  // result would give {true, true}.
  r.windows.onOpen = [&](const Opened&) {
    kokuhoWrittenAtResult.push_back(std::filesystem::exists(r.t.f.Program("k_2R.UKE")));
  };
  r.Press("Button1", {Result(u"s_1R.UKEが作成されました"), Result(u"k_2R.UKEが作成されました")});
  EXPECT_EQ(kokuhoWrittenAtResult, (std::vector<bool>{false, true}));
  const std::string shaho = tolvik::test::ReadBytes(r.t.f.Program("s_1R.UKE"));
  EXPECT_NE(shaho.find(",999,"), std::string::npos) << "the chart number 123-01 replaced";

  const auto out = r.t.f.dir / "cli";
  std::filesystem::create_directories(out);
  auto cli = tolvik::test::RunCli(TOLVIK_CLI_PATH, {"replace2", "--defs", r.t.definitions.string(), "--out",
                                                    out.string(), r.t.shaho.string(), r.t.kokuho.string()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(tolvik::test::ReadBytes(out / "s_1R.UKE"), shaho);
  EXPECT_EQ(tolvik::test::ReadBytes(out / "k_2R.UKE"), tolvik::test::ReadBytes(r.t.f.Program("k_2R.UKE")));
}

TEST(ReplaceWindow, ModeTwoGoesOnAfterAMissingShahoFileButNotAfterAFailingOne) {
  {
    ReplaceRun r(2, u"", kKokuho);
    // Set directly, because Button4 refuses to choose a definition file while a claim path is
    // absent.
    r.Edit("Edit3")->setText(Q(FromPath(r.t.definitions)));
    r.Press("Button1", {Warn(kNoFile), Result(u"k_2R.UKEが作成されました")});
  }
  ReplaceRun r(2, kShaho, kKokuho);
  // Replaces the good file that the folder was created with. The record RE,1,2 has three fields,
  // so the conversion fails on content and not on a file that cannot be found.
  tolvik::test::WriteBytes(r.t.shaho, "IR,1,13\r\nRE,1,2\r\n");  // an RE record of fewer than 14 fields
  r.Edit("Edit3")->setText(Q(FromPath(r.t.definitions)));
  r.Press("Button1", {Fails()});
  EXPECT_FALSE(std::filesystem::exists(r.t.f.Program("s_1R.UKE")));
  EXPECT_FALSE(std::filesystem::exists(r.t.f.Program("k_2R.UKE"))) << "the 国保 file is not converted";
}

TEST(ReplaceWindow, TheHiddenFolderChoiceStoresTheBackupFolder) {
  constexpr char16_t kPick[] = u"フォルダを指定してＯＫをクリックしてください";
  // Button3 is not visible in this mode, but click() works on a hidden button as long as it is
  // enabled.
  ReplaceRun r(1);
  const auto folder = r.t.f.dir / "backup";
  r.Press("Button3", {Folder(kPick, folder)});
  // The window adds the platform's separator to the folder, a backslash on Windows and a slash
  // elsewhere, and stores the path in that form under BACKUP.
  const std::u16string withSeparator =
      FromPath(folder) + static_cast<char16_t>(std::filesystem::path::preferred_separator);
  EXPECT_EQ(r.EditText("Edit1"), withSeparator);
  EXPECT_EQ(r.t.f.Setting(u"BACKUP"), withSeparator);
  // A cancel warns and must leave the stored folder as it was.
  r.Press("Button3", {Folder(kPick, std::nullopt), Warn(u"ファイルを選択します")});
  EXPECT_EQ(r.t.f.Setting(u"BACKUP"), withSeparator);
}

}  // namespace
}  // namespace tolvik::ui::test
