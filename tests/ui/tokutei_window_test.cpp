/*
 * Drives the health-checkup import window through its own widgets and compares the files it writes
 * byte for byte. A test builds a Tokutei, fills the path boxes through the choose buttons or
 * directly, and then calls Run. The dialogs expected for a click are queued before it, because the
 * window asks for them while the click is being handled. The last test gives the same input to the
 * command-line program and expects the same bytes from both.
 */
#include "ui/tokutei_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "checkup/new_header.h"
#include "core/text/utf.h"
#include "lists/target_month.h"
#include "lists/tokutei.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "tool_window_checks.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

namespace tokutei = lists::tokutei;
using tolvik::test::ReadBytes;
using tolvik::test::Sjis;

// The name carries the fixture's target month: era year 06 is 2018 + 6 = 2024, with month 05.
constexpr char16_t kOutput[] = u"202405_carte_特定健診.csv";
constexpr char16_t kCreated[] = u"202405_carte_特定健診.csvが作成されました";
// Input for target month 202405, with a UTF-8 byte order mark in front. Patient 12345 stands in it
// twice, once with leading zeros, and kImport has a single line for that patient, with the month
// 202402 and the number without zeros. Patient 777 qualifies at the lowest age, 40, and 888 falls
// out at 39.
const std::string kCheckup =
    "\xef\xbb\xbf番号,氏名,性別,特定健診受診年月,年齢,備考\n"
    "0000012345,山田 花子,F,202312,60,x\n"
    "777,佐藤,M,202405,40,x\n"
    "12345,山田 花子,F,202402,61,x\n"
    "888,若い,M,202405,39,x\n";

// One expected line of the output, in Shift-JIS. The number and the name are fields 1 and 2 and
// the date is field 3; the 95 commas after it put the "1" into field 98 and the checkup month into
// field 99, and the last comma leaves field 100 empty.
std::string ImportLine(std::u16string_view karteAndName, std::string_view yearMonth) {
  return Sjis(karteAndName) + ",20240501" + std::string(95, ',') + "1," + std::string(yearMonth) + ",\r\n";
}
// Patient 12345 comes before 777, as in the checkup file, although the month kept for 12345 stands
// in a row below that of 777.
const std::string kImport =
    Sjis(checkup::NEW_HEADER) + "\r\n" + ImportLine(u"12345,山田 花子", "202402") + ImportLine(u"777,佐藤", "202405");

// The window with everything it works on. Members are built in the order they are declared: `frm`
// needs the folder, the dialogs and the opener before it, and the two box pointers are looked up
// inside `frm`, so the order must stay.
struct Tokutei {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows{dialogs};
  TfrmTokutei frm{f.ws, dialogs, windows};
  QLineEdit* checkup = Get<QLineEdit>(frm, "Edit1");
  QLineEdit* additional = Get<QLineEdit>(frm, "Edit2");

  Tokutei() {
    frm.show();
    // Fixes the target month at 202405, so the results do not depend on the date the window opened
    // with.
    SetMonth(u"06", u"05");
  }
  std::filesystem::path Write(const char* name, std::string_view bytes) const { return f.dir.Write(name, bytes); }
  // Sets the edit text instead of picking an item, so a test can enter a year that is not in the
  // list, such as 6.
  void SetMonth(const char16_t* y, const char16_t* m) const {
    Get<QComboBox>(frm, "ComboBox1")->setEditText(Q(y));
    Get<QComboBox>(frm, "ComboBox2")->setEditText(Q(m));
  }
  // The button first shows its prompt and then the file dialog. An empty `file` plays a cancelled
  // dialog.
  void ChooseCheckup(const std::optional<std::filesystem::path>& file) {
    dialogs.Expect({Info(tokutei::kChooseCheckupPrompt), Open(file)});
    Get<QPushButton>(frm, "Button2")->click();
  }
  void ChooseAdditional(const std::optional<std::filesystem::path>& file) {
    dialogs.Expect({Info(tokutei::kChooseAdditionalPrompt), Open(file)});
    Get<QPushButton>(frm, "Button3")->click();
  }
  // `steps` are the dialogs this run has to show, in their order.
  void Run(std::vector<Step> steps) {
    dialogs.Expect(std::move(steps));
    Get<QPushButton>(frm, "Button1")->click();
  }
  bool Wrote() const { return std::filesystem::exists(f.Program(kOutput)); }
};

TEST(TokuteiWindow, ShowsEveryControlInOrderWithItsCaption) {
  Tokutei w;
  ExpectToolWindowLook(w.frm, u"特定健診取込", QSize(460, 262));
  // A box without a caption is read out by a label: the year and month boxes by the one to their
  // right, the path boxes by the one that stands before them.
  ExpectControlsInOrder(w.frm, {
                                   {"Label5", u"対象年月：", u"対象年月："},
                                   {"ComboBox1", u"", u"年"},
                                   {"Label3", u"年", u"年"},
                                   {"ComboBox2", u"", u"月"},
                                   {"Label4", u"月", u"月"},
                                   {"Button3", u"追加レセ電連携ファイル選択", u"追加レセ電連携ファイル選択"},
                                   {"Label1", u"追加レセ電連携ファイル：", u"追加レセ電連携ファイル："},
                                   {"Edit2", u"", u"追加レセ電連携ファイル："},
                                   {"Button2", u"特定健診受診年月ファイル選択", u"特定健診受診年月ファイル選択"},
                                   {"Label2", u"特定健診受診年月ファイル：", u"特定健診受診年月ファイル："},
                                   {"Edit1", u"", u"特定健診受診年月ファイル："},
                                   {"Button1", u"変換実行", u"変換実行"},
                               });
}

TEST(TokuteiWindow, TheKeyboardReachesEveryControlAndPressesItsButtons) {
  Tokutei w;
  // The close button comes last with the Tab key, although it stands at the top of the window.
  ExpectTabOrder(w.frm, {"ComboBox1", "ComboBox2", "Button3", "Edit2", "Button2", "Edit1", "Button1", "BitBtn1"});
  const auto checkup = w.Write("tk.csv", kCheckup);
  w.dialogs.Expect({Info(tokutei::kChooseCheckupPrompt), Open(checkup)});
  QTest::keyClick(Get<QPushButton>(w.frm, "Button2"), Qt::Key_Space);
  EXPECT_EQ(Text(w.checkup->text()), FromPath(checkup));
  w.dialogs.Expect({Result(kCreated)});
  QTest::keyClick(Get<QPushButton>(w.frm, "Button1"), Qt::Key_Space);
  // Sent to the window and not to the button, as the shortcut has to work wherever the focus is.
  QTest::keyClick(&w.frm, Qt::Key_C, Qt::AltModifier);
  for (int i = 0; i < 100 && w.frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(w.frm.isVisible()) << "Alt+C closes the window";
}

TEST(TokuteiWindow, BothChoicesPromptAndFillTheirBoxes) {
  Tokutei w;
  const auto checkup = w.Write("tk.csv", kCheckup);
  const auto add = w.Write("add.csv", "9,x\r\n");
  w.ChooseCheckup(checkup);
  EXPECT_EQ(Text(w.checkup->text()), FromPath(checkup));
  w.ChooseAdditional(add);
  EXPECT_EQ(Text(w.additional->text()), FromPath(add));
  // A second round through both dialogs, now cancelled, with the boxes already filled.
  w.ChooseCheckup(std::nullopt);
  w.ChooseAdditional(std::nullopt);
  EXPECT_EQ(Text(w.checkup->text()), FromPath(checkup)) << "a cancelled choice keeps the box";
  EXPECT_EQ(Text(w.additional->text()), FromPath(add));
}

TEST(TokuteiWindow, RunsTheImportIntoTheResultWindowAndAChosenAdditionalFileCanBeTakenOutAgain) {
  Tokutei w;
  w.ChooseCheckup(w.Write("tk.csv", kCheckup));
  // The heading line of the additional file does not reach the output, while its data line follows
  // the imported patients with its bytes unchanged.
  w.ChooseAdditional(w.Write("add.csv", Sjis(u"カルテ番号,氏名\r\n") + "9,\x87\x9a\r\n"));
  w.Run({Result(kCreated)});
  EXPECT_EQ(w.dialogs.calls.back().details, (std::vector<std::u16string>{kOutput, u""}));
  EXPECT_EQ(ReadBytes(w.f.Program(kOutput)), kImport + "9,\x87\x9a\r\n");

  // The box stays editable: emptied by the keyboard, the next run has no additional file.
  w.additional->setFocus();
  w.additional->selectAll();
  QTest::keyClick(w.additional, Qt::Key_Delete);
  EXPECT_TRUE(w.additional->text().isEmpty());
  w.Run({Result(kCreated)});
  // Same target month, so the same file name: the second run replaces the first result, and the
  // additional line is gone from it.
  EXPECT_EQ(ReadBytes(w.f.Program(kOutput)), kImport);
}

// A run stops at its first warning. Several cases carry more than one mistake, so the one warning
// expected shows which test comes first: checkup file, additional file, target month, then the
// form of the checkup file.
TEST(TokuteiWindow, WarningsComeInTheirOrderAndWriteNothing) {
  struct Case {
    const char* what;
    bool checkupExists;
    const char* additional;  // "": no additional file named; "missing": a path naming no file
    const char16_t* year;
    std::string checkupBytes;
    std::u16string warning;
  };
  // The first case has two missing files and the year 6, which is refused for having one digit
  // where 06 is accepted, yet it warns about the checkup file alone. Each of the next two cases
  // mends the mistake reported before it.
  const Case cases[] = {
      {"missing checkup file before everything", false, "missing", u"6", kCheckup, tokutei::kNoCheckupFile},
      {"missing additional file before the month", true, "missing", u"6", kCheckup, tokutei::kNoAdditionalFile},
      {"bad target month before the file's form", true, "", u"6", "no header\n", lists::kBadTargetMonth},
      {"a checkup file of the wrong form", true, "", u"06", "番号,氏名\n1,a,M,202405,50,x\n",
       tokutei::kWrongCheckupFile},
      {"a checkup file without data lines", true, "", u"06", "特定健診受診年月\n", tokutei::kWrongCheckupFile},
      {"a Shift-JIS checkup file", true, "", u"06", Sjis(u"特定健診受診年月\r\n1,a,M,202405,50,x\r\n"),
       tokutei::kWrongCheckupFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tokutei w;
    w.SetMonth(c.year, u"05");
    const auto checkup = w.f.dir / "tk.csv";
    if (c.checkupExists) w.Write("tk.csv", c.checkupBytes);
    w.checkup->setText(Q(FromPath(checkup)));
    // Tests the first character: an empty string leaves the box as the window opened it.
    if (*c.additional) w.additional->setText(Q(FromPath(w.f.dir / c.additional)));
    w.Run({Warn(c.warning)});
    // The inputs lie outside the program folder, so anything found in it would come from the run.
    EXPECT_TRUE(std::filesystem::is_empty(w.f.ws.programDir));
  }
}

TEST(TokuteiWindow, NoQualifyingPatientIsToldAndOnlyAnAdditionalFileGetsWritten) {
  Tokutei w;
  w.SetMonth(u"07", u"12");  // 202512: no checkup month of the file lies within six months of it
  // All four rows are counted under the month and none under the age, although patient 888 is 39:
  // a row counts at the first test it fails, and the month is tested first.
  w.ChooseCheckup(w.Write("tk.csv", kCheckup));
  // The box that stands for the result window tells the run's account under its message.
  w.Run({Info(std::u16string(tokutei::kNoPatient) +
              u"\n\n該当した患者: 0件\n除いた行（受診年月が対象外）: 4件\n除いた行（年齢が40～74歳以外）: 0件")});
  EXPECT_EQ(w.f.ProgramOutputs(), std::vector<std::string>{}) << "no file and no result window";

  w.ChooseAdditional(w.Write("add.csv", "9,x\r\n"));
  // With an additional file the run goes on after the message and writes the heading and the
  // additional line, without any patient.
  w.Run({Info(tokutei::kNoPatient), Result(u"202512_carte_特定健診.csvが作成されました")});
  EXPECT_EQ(ReadBytes(w.f.Program(u"202512_carte_特定健診.csv")), Sjis(checkup::NEW_HEADER) + "\r\n9,x\r\n");
}

TEST(TokuteiWindow, WritesTheBytesTheCliWritesForTheSameInput) {
  Tokutei w;
  // The added row sits on the edge of both limits: 202311 is six months before 202405, and 74 is
  // the highest age taken.
  const auto checkup = w.Write("tk.csv", kCheckup + "00042,名,M,202311,74,x\n");
  // Holds a heading in other words, raw bytes, an empty line and a second heading after the data,
  // places where two ways of reading the file could part.
  const auto add = w.Write("add.csv", Sjis(u"患者番号\r\n") + "5,\x87\x9a\r\n\r\n" + Sjis(u"患者番号\r\n"));
  w.ChooseCheckup(checkup);
  w.ChooseAdditional(add);
  w.Run({Result(kCreated)});
  tolvik::test::TempDir out;
  auto cli = tolvik::test::RunCli(TOLVIK_CLI_PATH, {"tokutei", "--year", "06", "--month", "05", "--add", add.string(),
                                                    checkup.string(), "--out", out.path().string()});
  // Ends the test here with the program's own error text, as there would be no output to compare.
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(ReadBytes(w.f.Program(kOutput)), out.Read(ToPath(kOutput)));
}

}  // namespace
}  // namespace tolvik::ui::test
