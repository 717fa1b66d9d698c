/*
 * Runs TfrmOYubin from choosing an input file to the postcode file it writes, and compares that
 * file with expected bytes and with the command line's output. The OYubin fixture holds the window
 * and wraps its buttons: each helper first scripts the dialogs to come and then clicks. A CSV
 * input runs alone, while a TSV input also needs a definition file, and the definition controls
 * follow the kind that was recognised. A run recognises the path in the box again, so tests may
 * type over it or delete files between choice and run.
 */
#include "ui/oyubin_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/run/messages.h"
#include "core/text/utf.h"
#include "lists/postcode.h"
#include "lists/target_month.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "tool_window_checks.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

namespace postcode = lists::postcode;
using tolvik::test::Sjis;

const std::string kOutputHeader = Sjis(u"患者番号,氏名,診療年月,郵便番号\r\n");

// A patient OUTPUT file: patient number in item 1, name in item 2, postal code in item 12.
std::string CsvInput(std::string_view karte, std::string_view name, std::string_view post) {
  // Items count from 0: the leading 1 is item 0, and nine fillers take items 3 to 11, which puts
  // the postal code in item 12. Every call brings its own header row.
  return "h,h\r\n1," + std::string(karte) + "," + std::string(name) + ",a,a,a,a,a,a,a,a,a," + std::string(post) +
         "\r\n";
}
// The four tabs after the name leave b, c and d empty and put the postal code under "post". D1 is
// the id that a definition file translates into a patient number.
const std::string kTsvInput =
    "id\tname\tb\tc\td\tpost\r\nD1\t" + Sjis(u"山田 花子") + "\t\t\t\t" + Sjis(u"〒１２３－４５６７") + "\r\n";

// The order of the members matters: the window is built from the folder, the dialogs and the
// opener above it, and the pointers below are looked up in the finished window.
struct OYubin {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows{dialogs};
  TfrmOYubin frm{f.ws, dialogs, windows};
  QComboBox* year = Get<QComboBox>(frm, "ComboBox1");
  QComboBox* month = Get<QComboBox>(frm, "ComboBox2");
  QLineEdit* input = Get<QLineEdit>(frm, "Edit1");
  QLineEdit* definitions = Get<QLineEdit>(frm, "Edit2");
  QLineEdit* kind = Get<QLineEdit>(frm, "Edit3");

  OYubin() { frm.show(); }
  std::filesystem::path Write(const char* name, std::string_view bytes) const { return f.dir.Write(name, bytes); }

  // 変換定義ファイル選択, its label and its box go together.
  bool DefinitionEnabled() const {
    // The button stands for the group. The label and the box are compared with it on each call, so
    // a test that asks for the state also proves that the three agree.
    bool enabled = Get<QPushButton>(frm, "Button3")->isEnabled();
    EXPECT_EQ(definitions->isEnabled(), enabled);
    EXPECT_EQ(Get<QLabel>(frm, "Label1")->isEnabled(), enabled);
    return enabled;
  }
  // The button first shows a prompt and then the file dialog; nullopt stands for a cancelled
  // dialog. `after` lists the boxes that follow the choice, such as a refusal.
  void ChooseInput(const std::optional<std::filesystem::path>& file, std::vector<Step> after = {}) {
    std::vector<Step> steps{Info(postcode::kChooseInputPrompt), Open(file)};
    steps.insert(steps.end(), after.begin(), after.end());
    dialogs.Expect(std::move(steps));
    Get<QPushButton>(frm, "Button2")->click();
  }
  void ChooseDefinitions(const std::optional<std::filesystem::path>& file) {
    dialogs.Expect({Open(file)});
    Get<QPushButton>(frm, "Button3")->click();
  }
  void Run(std::vector<Step> steps) {
    // Scripted before the click, because the boxes are asked for while click() is still running.
    dialogs.Expect(std::move(steps));
    Get<QPushButton>(frm, "Button1")->click();
  }
  void SetMonth(const char16_t* y, const char16_t* m) const {
    // Sets free text rather than picking an item, so blanks and impossible months can be entered
    // too.
    year->setEditText(Q(y));
    month->setEditText(Q(m));
  }
};

TEST(OYubinWindow, ShowsEveryControlInOrderWithItsCaption) {
  OYubin w;
  ExpectToolWindowLook(w.frm, u"郵便番号変換", QSize(420, 262));
  ExpectControlsInOrder(w.frm, {
                                   {"ComboBox1", u"", u"年"},
                                   {"Label3", u"年", u"年"},
                                   {"ComboBox2", u"", u"月"},
                                   {"Label4", u"月", u"月"},
                                   {"Button2", u"OUTPUT・中間ファイル選択", u"OUTPUT・中間ファイル選択"},
                                   {"Label2", u"OUTPUT・中間ファイル：", u"OUTPUT・中間ファイル："},
                                   {"Edit1", u"", u"OUTPUT・中間ファイル："},
                                   {"Button3", u"変換定義ファイル選択", u"変換定義ファイル選択"},
                                   {"Label1", u"変更定義ファイル：", u"変更定義ファイル："},
                                   {"Edit2", u"", u"変更定義ファイル："},
                                   {"Button1", u"変換実行", u"変換実行"},
                               });
  // The hidden box holds the recognised kind as text, "CSV" or "TSV", and the tests read it there.
  EXPECT_FALSE(w.kind->isVisible());
  // Before any input is chosen the definition controls are enabled; choosing a CSV file disables
  // them.
  EXPECT_TRUE(w.DefinitionEnabled());
}

TEST(OYubinWindow, TheKeyboardReachesEveryControlAndPressesItsButtons) {
  OYubin w;
  ExpectTabOrder(w.frm, {"ComboBox1", "ComboBox2", "Button2", "Edit1", "Button3", "Edit2", "Button1", "BitBtn1"});
  const auto csv = w.Write("in.csv", CsvInput("3", "n", "1"));
  w.dialogs.Expect({Info(postcode::kChooseInputPrompt), Open(csv)});
  QTest::keyClick(Get<QPushButton>(w.frm, "Button2"), Qt::Key_Space);
  EXPECT_EQ(Text(w.kind->text()), u"CSV");
  // No month was set in this test, so 202612 comes from the values the window starts with.
  w.dialogs.Expect({Result(u"202612_postcode.csvが作成されました")});
  QTest::keyClick(Get<QPushButton>(w.frm, "Button1"), Qt::Key_Space);
  QTest::keyClick(&w.frm, Qt::Key_C, Qt::AltModifier);
  for (int i = 0; i < 100 && w.frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(w.frm.isVisible()) << "Alt+C closes the window";
}

TEST(OYubinWindow, ChoosingTheInputRecognisesItsKindAndSetsTheDefinitionControls) {
  OYubin w;
  const auto csv = w.Write("in.csv", CsvInput("1", "n", "1"));
  const auto tsv = w.Write("in.tsv", kTsvInput);
  const auto plain = w.Write("plain.txt", "no separators\r\n");
  const auto empty = w.Write("empty.txt", "");
  struct Choice {
    const char* what;
    std::optional<std::filesystem::path> file;
    bool refused;         // the warning "OUTPUTファイルではありません。"
    std::u16string path;  // Edit1 afterwards
    std::u16string kind;  // Edit3 afterwards
    bool definitionEnabled;
  };
  // One window goes through the rows in order, so each expectation builds on the row before. The
  // plain file is accepted as a path but clears the kind, and the controls stay disabled from the
  // CSV row above it. The empty file and the cancelled dialog are refused and keep the path, kind
  // and controls of the TSV row.
  const Choice choices[] = {
      {"a csv file", csv, false, FromPath(csv), u"CSV", false},
      {"then a tsv file", tsv, false, FromPath(tsv), u"TSV", true},
      {"a csv file again", csv, false, FromPath(csv), u"CSV", false},
      {"a file of neither kind leaves the controls", plain, false, FromPath(plain), u"", false},
      {"a tsv file", tsv, false, FromPath(tsv), u"TSV", true},
      {"an empty file", empty, true, FromPath(tsv), u"TSV", true},
      {"cancelled", std::nullopt, true, FromPath(tsv), u"TSV", true},
  };
  for (const Choice& s : choices) {
    SCOPED_TRACE(s.what);
    w.ChooseInput(s.file, s.refused ? std::vector{Warn(postcode::kNotOutputFile)} : std::vector<Step>{});
    EXPECT_EQ(Text(w.input->text()), s.path);
    EXPECT_EQ(Text(w.kind->text()), s.kind);
    EXPECT_EQ(w.DefinitionEnabled(), s.definitionEnabled);
  }
  // A patient file serves as the definition file here: the choice takes the path without a warning
  // about its content.
  w.ChooseDefinitions(csv);
  EXPECT_EQ(Text(w.definitions->text()), FromPath(csv));
  w.ChooseDefinitions(std::nullopt);
  EXPECT_EQ(Text(w.definitions->text()), FromPath(csv)) << "a cancelled choice keeps the box";
}

TEST(OYubinWindow, RunsACsvAndATsvInputIntoTheResultWindow) {
  OYubin w;
  // The year is a Japanese era year: 06 with month 05 gives 202405 in the file name and 20240501,
  // the first of the month, in the rows.
  w.SetMonth(u"06", u"05");
  w.ChooseInput(w.Write("in.csv", CsvInput("0000012345", Sjis(u"ﾔﾏﾀﾞ ﾀﾛｳ"), "123-4567")));
  w.Run({Result(u"202405_postcode.csvが作成されました")});
  EXPECT_EQ(w.dialogs.calls.back().details, (std::vector<std::u16string>{u"202405_postcode.csv", u""}));
  // On the CSV route the number loses its leading zeros, 0000012345 becoming 12345, and the postal
  // code loses its hyphen.
  EXPECT_EQ(tolvik::test::ReadBytes(w.f.Program("202405_postcode.csv")),
            kOutputHeader + Sjis(u"12345,ﾔﾏﾀﾞ ﾀﾛｳ,20240501,1234567\r\n"));
  EXPECT_TRUE(w.DefinitionEnabled()) << "a csv run enables the definition controls again";

  w.SetMonth(u" 07 ", u"1 2");  // trimmed, then joined: "071 2" is not a month
  w.ChooseInput(w.Write("in.tsv", kTsvInput));
  w.ChooseDefinitions(w.Write("defs.csv", "0042,D1\r\n"));
  // The refused month leaves both chosen files in place, so the next run only needs a new month.
  w.Run({Warn(lists::kBadTargetMonth)});
  w.SetMonth(u" 07 ", u"12");
  w.Run({Result(u"202512_postcode.csvが作成されました")});
  // D1 is replaced by 0042 from the definition file, and here the leading zeros stay. The
  // full-width postal code comes out as plain digits without its mark and dash.
  EXPECT_EQ(tolvik::test::ReadBytes(w.f.Program("202512_postcode.csv")),
            kOutputHeader + Sjis(u"0042,山田 花子,20251201,1234567\r\n"));
}

TEST(OYubinWindow, EveryWarningOfTheRun) {
  struct Case {
    const char* what;
    bool tsv;          // the input chosen is the intermediate file
    bool definitions;  // a definition file is named
    bool removeInput;  // the input disappears after the choice
    bool removeDefinitions;
    std::optional<std::u16string> warning;  // nullopt: nothing at all happens
  };
  const Case cases[] = {
      {"tsv without definitions", true, false, false, false, postcode::kChooseDefinitions},
      {"csv input gone", false, false, true, false, postcode::kNoOutputFile},
      {"tsv input gone", true, true, true, false, postcode::kNoIntermediateFile},
      {"definition file gone", true, true, false, true, postcode::kNoDefinitionFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OYubin w;
    const auto input = c.tsv ? w.Write("in.tsv", kTsvInput) : w.Write("in.csv", CsvInput("1", "n", "1"));
    const auto defs = w.Write("defs.csv", "1,D1\r\n");
    w.ChooseInput(input);
    if (c.definitions) w.ChooseDefinitions(defs);
    // Removed after the choice, which accepted the file, so the warning has to come from a check
    // made by the run itself.
    if (c.removeInput) std::filesystem::remove(input);
    if (c.removeDefinitions) std::filesystem::remove(defs);
    w.Run({Warn(*c.warning)});
    EXPECT_EQ(w.f.ProgramOutputs(), std::vector<std::string>{}) << "nothing written";
  }

  // No input the conversion knows: nothing chosen, a file of neither kind, a typed path naming no file.
  OYubin w;
  // The order counts: this run needs a box that is still empty. The plain file is then chosen
  // without a warning and refused only when run.
  w.Run({Warn(kNoFileChosen)});
  w.ChooseInput(w.Write("plain.txt", "no separators\r\n"));
  w.Run({Warn(postcode::kNotOutputFile)});
  // A second window, so that its path was never chosen through the dialog. A missing file gets the
  // same warning as a CSV input that has gone.
  OYubin typed;
  typed.input->setText(Q(FromPath(typed.f.dir / "none.csv")));
  typed.Run({Warn(postcode::kNoOutputFile)});
  EXPECT_EQ(w.f.ProgramOutputs(), std::vector<std::string>{});
  EXPECT_EQ(typed.f.ProgramOutputs(), std::vector<std::string>{});
}

TEST(OYubinWindow, APathTypedAfterTheChoiceIsRecognisedAgainAtTheRun) {
  OYubin w;
  w.SetMonth(u"06", u"05");
  const auto csv = w.Write("in.csv", CsvInput("7", "n", "1"));
  const auto tsv = w.Write("in.tsv", kTsvInput);
  w.ChooseInput(csv);
  ASSERT_FALSE(w.DefinitionEnabled());

  w.input->setText(Q(FromPath(tsv)));  // typed over the chosen csv path
  // The definition box is still empty, so the run stops at this warning, but it has already
  // updated the kind and enabled the controls.
  w.Run({Warn(postcode::kChooseDefinitions)});
  EXPECT_EQ(Text(w.kind->text()), u"TSV");
  EXPECT_TRUE(w.DefinitionEnabled());

  w.input->setText(Q(FromPath(w.Write("empty.txt", ""))));
  w.Run({Warn(postcode::kNotOutputFile)});
  EXPECT_EQ(Text(w.kind->text()), u"TSV") << "a refused file changes nothing, as a refused choice";

  w.input->setText(Q(FromPath(csv)));
  // Back on the CSV path the run succeeds without definitions, so the TSV kind left from before is
  // not what decides.
  w.Run({Result(u"202405_postcode.csvが作成されました")});
  EXPECT_EQ(Text(w.kind->text()), u"CSV");
  EXPECT_EQ(tolvik::test::ReadBytes(w.f.Program("202405_postcode.csv")), kOutputHeader + "7,n,20240501,1\r\n");
}

TEST(OYubinWindow, WritesTheBytesTheCliWritesForTheSameInput) {
  struct Case {
    const char* what;
    std::string input;
    std::string defs;  // empty: a CSV input
  };
  // The CSV case joins two calls, so a second two-item header row lies in the middle of the input,
  // and its last name is given as raw bytes. Both programs must treat such rows alike.
  const Case cases[] = {
      {"csv", CsvInput("00042", Sjis(u"山田 太郎"), Sjis(u"〒１２３－４５６７")) + CsvInput("x", "\x87\x9a", "1"), ""},
      {"tsv", kTsvInput + "D2\tn\t\t\t\t2\r\n", "0042,D1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OYubin w;
    w.SetMonth(u"08", u"01");
    // Both kinds use the same .txt name, so recognition has to go by the content.
    const auto input = w.Write("in.txt", c.input);
    w.ChooseInput(input);
    std::vector<std::string> args{"postcode", "--year", "08", "--month", "01", input.string()};
    if (!c.defs.empty()) {
      const auto defs = w.Write("defs.csv", c.defs);
      w.ChooseDefinitions(defs);
      args.insert(args.end(), {"--defs", defs.string()});
    }
    w.Run({Result(u"202601_postcode.csvが作成されました")});
    // Both programs name their file 202601_postcode.csv, so the command line writes to a folder of
    // its own.
    tolvik::test::TempDir out;
    args.insert(args.end(), {"--out", out.path().string()});
    auto cli = tolvik::test::RunCli(TOLVIK_CLI_PATH, args);
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(tolvik::test::ReadBytes(w.f.Program("202601_postcode.csv")), out.Read("202601_postcode.csv"));
  }
}

}  // namespace
}  // namespace tolvik::ui::test
