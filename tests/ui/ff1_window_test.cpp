/*
 * Drives the window that merges FF1 files into a monthly CSV, and checks its boxes, the state of
 * its button and cursor, and the bytes it writes. Ff1Folder lays out the input files and settings,
 * Watched notes the button and cursor along the way, and Ff1Run joins both to a shown window with
 * the month typed in. Press() queues the expected boxes, clears the notes and clicks Button2, and
 * the run is over when it returns. The window goes by the shared Workspace at the press, so a test
 * can change settings or folders after the window is built.
 */
#include "ui/ff1_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "core/text/utf.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/run_cli.h"
#include "tool_window_checks.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

constexpr char16_t kAskMonth[] = u"連携ファイル該当年月を入力してください";
constexpr char16_t kAskMonthForm[] = u"連携ファイル該当年月を6桁の数字（例：202404）で入力してください";
constexpr char16_t kWritten[] = u"電カル連携ファイルが作成されました";
constexpr char16_t kError[] = u"エラーが発生しました:";

// The box after a run on the folder's one file: the message, then the run's account.
std::u16string WrittenBox(bool appendedOne) {
  // The counts follow from Ff1Folder's file: of patient 7's two lines, 202404 is the latest and
  // 202403 is dropped, which leaves one patient, and recelist.csv replaces that one number. An
  // appended line is reported between these.
  return std::u16string(kWritten) +
         u"\n\nまとめたFF1ファイル: 1件\n最新年月の行: 1件\n除いた行（古い年月）: 1件\n書き出した患者: 1件" +
         (appendedOne ? u"\n追記した行: 1件" : u"") + u"\nrecelist.csvで置き換えたカルテ番号: 1件";
}

std::string Ff1Line(const std::string& id, const std::string& ym, const std::string& value) {
  // A001 and 1 are the code and number that siyo4.csv ties to [3] 身長, so value ends up in that
  // column.
  return "1234567\t" + id + "\t" + ym + "\tA001\t1\t" + value + "\t\t\t\t\t\t\t\t\tL\r\n";
}

bool WaitCursorUp() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

// A program folder with siyo4.csv, an FF1 folder named by SAVEFF1 (without a trailing separator).
struct Ff1Folder {
  UiFolder f;
  std::filesystem::path ff1 = f.dir / "FF1";
  Ff1Folder() {
    f.dir.Write("program/siyo4.csv", tolvik::test::Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[3] 身長,A001,1\r\n"));
    // Two months for the same patient with different values, so the output shows which was kept:
    // 151 from 202404.
    f.dir.Write("FF1/G_FF1_202403.txt", Ff1Line("7", "202403", "150") + Ff1Line("7", "202404", "151"));
    // Maps patient number 7 to C7, the number that appears in the CSV.
    f.dir.Write("FF1/recelist.csv", "C7,a,b,c,7\r\n");
    f.Set(u"SAVEFF1", FromPath(ff1));
  }
  std::string Header() const {
    std::string header = "[0],[1],[2]," + tolvik::test::Sjis(u"[3] 身長");
    // The header has 89 columns, [0] to [88], and only [3] carries a name from siyo4.csv.
    for (int i = 4; i < 89; ++i) header += ",[" + std::to_string(i) + "]";
    return header;
  }
};

// Records, for every change of the run button's state and every information box, whether the
// button was enabled and the wait cursor up at that moment.
class Watched : public ScriptedDialogs, public QObject {
 public:
  void Watch(QPushButton* button) {
    button_ = button;
    // The filter passes the button's events to this object. Watch() has to come before the first
    // box is shown, since State() reads button_.
    button_->installEventFilter(this);
  }
  std::vector<std::string> seen;

  void Information(QWidget* parent, const std::u16string& text) override {
    // Noted before the base class handles the box, so the entry holds the state at the moment the
    // box appears.
    seen.push_back(State("box"));
    ScriptedDialogs::Information(parent, text);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends EnabledChange after the state has changed, so isEnabled() gives the new one.
    if (watched == button_ && event->type() == QEvent::EnabledChange) seen.push_back(State("button"));
    return false;
  }

 private:
  std::string State(const char* what) const {
    return std::string(what) + (button_->isEnabled() ? " enabled" : " disabled") + (WaitCursorUp() ? " waiting" : "");
  }
  QPushButton* button_ = nullptr;
};

// The window shown with the year-month typed, watched.
struct Ff1Run {
  // The window and the opener use the members above them, and destruction runs the other way: the
  // window goes before the dialogs and the folder it refers to.
  Ff1Folder t;
  Watched dialogs;
  ScriptedWindowOpener windows{dialogs};
  TfrmFF1MergeVCL2 frm{t.f.ws, dialogs, windows};
  explicit Ff1Run(const char16_t* month = u"202404") {
    dialogs.Watch(Get<QPushButton>(frm, "Button2"));
    frm.show();
    Get<QLineEdit>(frm, "Edit3")->setText(Q(month));
  }
  void Press(std::vector<Step> boxes) {
    dialogs.Expect(std::move(boxes));
    // Only this press may count, as the notes are compared with kRunThenBox as a whole.
    dialogs.seen.clear();
    Get<QPushButton>(frm, "Button2")->click();
  }
};

// The button goes off under the wait cursor, comes back before the cursor goes, and the box shows
// with neither in the way.
const std::vector<std::string> kRunThenBox = {"button disabled waiting", "button enabled waiting", "box enabled"};

TEST(FF1Window, ControlsStandWhereDesignedWithTheirCaptions) {
  Ff1Folder t;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TfrmFF1MergeVCL2 frm(t.f.ws, dialogs, windows);
  frm.show();
  EXPECT_EQ(Text(frm.windowTitle()), u"FF1連携");
  ExpectToolLook(frm, QSize(477, 211));

  struct Control {
    const char* name;
    QRect geometry;  // width 0: a label, whose width follows its caption
    std::u16string caption;
  };
  const Control controls[] = {
      {"Label1", {104, 29, 0, 0}, u"連携ファイル該当年月："},
      {"Edit3", {238, 26, 99, 23}, u"連携ファイル該当年月："},
      {"Button3", {104, 55, 233, 25}, u"電カル連携ファイル選択"},
      {"Label2", {343, 59, 0, 0}, u"（省略可）"},
      {"Edit4", {104, 86, 233, 23}, u"電カル連携ファイル（省略可）"},
      {"Button2", {104, 130, 233, 25}, u"FF1連携ファイル作成"},
      {"BitBtn1", {383, 8, 81, 25}, u"閉じる(C)"},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* w = Get<QWidget>(frm, c.name);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), c.geometry.topLeft());
    if (c.geometry.width() > 0) {
      EXPECT_EQ(w->size(), c.geometry.size());
    }
    EXPECT_EQ(AccessibleName(w), c.caption);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(Text(label->text()), c.caption);
    }
  }
  EXPECT_TRUE(Get<QLineEdit>(frm, "Edit3")->text().isEmpty());
  EXPECT_TRUE(Get<QLineEdit>(frm, "Edit4")->text().isEmpty());
  EXPECT_FALSE(Get<QLineEdit>(frm, "Edit2")->isVisible());
  EXPECT_FALSE(Get<QLineEdit>(frm, "edtInDir")->isVisible());
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit2")->text()), FromPath(t.f.Program("siyo4.csv")));
  ExpectUnclipped(frm);
}

TEST(FF1Window, ShowingWritesTheDefaultFolderOnlyWhenTheSettingIsBlank) {
  struct Case {
    const char* ini;  // nullptr: no settings file
    // Setting() gives <missing> when there is no settings file and an empty string for a blank
    // value; both get the default.
    std::u16string before;
    std::u16string after;
  };
  const Case cases[] = {
      {nullptr, u"<missing>", u"C:\\ROD_UR2\\FF1"},
      {"[PARAM]\r\nSAVEFF1=  \r\n", u"", u"C:\\ROD_UR2\\FF1"},
      {"[PARAM]\r\nSAVEFF1=/data/FF1\r\n", u"/data/FF1", u"/data/FF1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.after));
    UiFolder f;
    if (c.ini) tolvik::test::WriteBytes(f.ws.settingsFile, c.ini);
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    TfrmFF1MergeVCL2 frm(f.ws, dialogs, windows);
    EXPECT_EQ(f.Setting(u"SAVEFF1"), c.before) << "nothing before the window shows";
    frm.show();
    EXPECT_EQ(f.Setting(u"SAVEFF1"), c.after);
  }
}

TEST(FF1Window, AFailedDefaultWriteShowsTheErrorAndTheWindowStillOpens) {
  UiFolder f;
  std::filesystem::create_directories(f.ws.settingsFile);  // a folder where user.ini should be
  ScriptedDialogs dialogs({Fails()});
  ScriptedWindowOpener windows(dialogs);
  TfrmFF1MergeVCL2 frm(f.ws, dialogs, windows);
  frm.show();
  EXPECT_TRUE(frm.isVisible());
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find(u"user.ini"), std::u16string::npos) << ToUtf8(dialogs.calls[0].text);
}

// An empty entry is asked for; one of another form is asked for in the form it must take.
TEST(FF1Window, AMonthThatIsNotSixDigitsOfAMonthOnlyPrompts) {
  // Spaces count as an empty entry. 2024-4 has six characters but not six digits, and 202413 has
  // six digits but no month 13, so both get the prompt with the form.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"", kAskMonth}, {u"   ", kAskMonth}, {u"2024-4", kAskMonthForm}, {u"202413", kAskMonthForm}};
  for (const auto& [month, prompt] : cases) {
    SCOPED_TRACE(ToUtf8(month));
    Ff1Run r(month);
    r.t.f.dir.Write("FF1/G_FF1_all.txt", "left from an interrupted run");
    r.Press({Info(prompt)});
    // Even a refused entry passes through the disabled button and the wait cursor, and both are
    // undone before the prompt.
    EXPECT_EQ(r.dialogs.seen, kRunThenBox);
    // The month is checked before the work file is touched; a run that goes ahead removes it.
    EXPECT_EQ(r.t.f.dir.Read("FF1/G_FF1_all.txt"), "left from an interrupted run");
    EXPECT_TRUE(std::filesystem::is_empty(r.t.f.ws.downloadsDir));
  }
}

TEST(FF1Window, ARunWritesTheCsvIntoDownloadsAndSaysSo) {
  Ff1Run r;
  std::filesystem::remove_all(r.t.f.ws.downloadsDir);  // made with its parents when missing
  // The window was built before this and still uses the new path, as it refers to this Workspace.
  // Neither home nor the folder in it exists yet.
  r.t.f.ws.downloadsDir = r.t.f.dir / "home" / "Downloads";
  // Read as input, this line would change the counts in the box.
  r.t.f.dir.Write("FF1/G_FF1_all.txt", Ff1Line("9", "202405", "999"));  // left over: not read as input
  r.Press({Info(WrittenBox(false))});
  EXPECT_EQ(r.dialogs.seen, kRunThenBox);
  // The row has the header's 89 fields: C7, an empty one, 20240401 and 151, then 85 commas for 85
  // empty ones. The month 202404 becomes the date of its first day.
  EXPECT_EQ(r.t.f.dir.Read("home/Downloads/202404_ff1all.csv"),
            r.t.Header() + "\r\nC7,,20240401,151" + std::string(85, ',') + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(r.t.ff1 / "G_FF1_all.txt"));
  EXPECT_EQ(Text(Get<QLineEdit>(r.frm, "edtInDir")->text()), FromPath(r.t.ff1));
  EXPECT_EQ(Text(Get<QLineEdit>(r.frm, "Edit3")->text()), u"202404") << "the entries keep their texts";
}

TEST(FF1Window, ErrorsShowInAnInformationBoxAfterTheButtonIsBack) {
  struct Case {
    const char* name;
    std::function<void(Ff1Run&)> arrange;
    // A function, because some texts hold paths of the temporary folder. Joining ff1 with an empty
    // name adds the trailing separator that the first message shows.
    std::function<std::u16string(const Ff1Run&)> error;
  };
  const Case cases[] = {
      {"no FF1 folder", [](Ff1Run& r) { std::filesystem::remove_all(r.t.ff1); },
       [](const Ff1Run& r) { return u"入力フォルダが見つかりません：" + FromPath(r.t.ff1 / ""); }},
      {"setting blanked after showing", [](Ff1Run& r) { r.t.f.Set(u"SAVEFF1", u""); },
       [](const Ff1Run&) { return std::u16string(u"FF1フォルダが設定されていません（PARAM/SAVEFF1）"); }},
      {"appended file not there",
       [](Ff1Run& r) { Get<QLineEdit>(r.frm, "Edit4")->setText(Q(FromPath(r.t.f.dir / "earlier.csv"))); },
       [](const Ff1Run& r) { return u"追記ファイルがありません：" + FromPath(r.t.f.dir / "earlier.csv"); }},
      {"appended file of another date",
       [](Ff1Run& r) {
         // The run for 202404 gives rows dated 20240401, so a file dated 20240301 can't be
         // appended.
         r.t.f.dir.Write("earlier.csv", "h\r\nP,x,20240301\r\n");
         Get<QLineEdit>(r.frm, "Edit4")->setText(Q(FromPath(r.t.f.dir / "earlier.csv")));
       },
       [](const Ff1Run&) {
         return std::u16string(u"追記ファイルの診療年月日が異なります。元ファイル=20240401, 追記ファイル=20240301");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ff1Run r;
    c.arrange(r);
    // Noted before the press: the first case has removed the folder, so there is no work file to
    // look for.
    const bool folderThere = std::filesystem::exists(r.t.ff1);
    r.Press({Info(kError + c.error(r))});
    EXPECT_EQ(r.dialogs.seen, kRunThenBox);
    EXPECT_TRUE(std::filesystem::is_empty(r.t.f.ws.downloadsDir));
    if (folderThere) {
      EXPECT_FALSE(std::filesystem::exists(r.t.ff1 / "G_FF1_all.txt"));
    }
  }
}

TEST(FF1Window, TheFileChoiceFillsTheAppendBoxAndACancelKeepsIt) {
  Ff1Run r;
  const auto earlier = r.t.f.dir.Write("earlier.csv", "h\r\nP,x,20240401\r\n");
  r.dialogs.Expect({Open(earlier), Open(std::nullopt)});
  Get<QPushButton>(r.frm, "Button3")->click();
  EXPECT_EQ(Text(Get<QLineEdit>(r.frm, "Edit4")->text()), FromPath(earlier));
  Get<QPushButton>(r.frm, "Button3")->click();
  EXPECT_EQ(Text(Get<QLineEdit>(r.frm, "Edit4")->text()), FromPath(earlier));

  r.Press({Info(WrittenBox(true))});
  // The appended file's header line h is dropped and its row follows unchanged, with its three
  // fields and not padded to 89.
  EXPECT_EQ(r.t.f.dir.Read("Downloads/202404_ff1all.csv"),
            r.t.Header() + "\r\nC7,,20240401,151" + std::string(85, ',') + "\r\nP,x,20240401\r\n");
}

TEST(FF1Window, TheWholeRunByKeyboard) {
  Ff1Run r(u"");
  r.frm.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&r.frm));
  EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>(r.frm, "Edit3")) << "the year-month takes the first key";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("202404"));
  // Queued before the keys below, since Space runs the merge inside keyClick.
  r.dialogs.Expect({Info(WrittenBox(false))});
  for (const char* next : {"Button3", "Edit4", "Button2"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(std::filesystem::exists(r.t.f.Downloads("202404_ff1all.csv")));
  QTest::keyClick(&r.frm, Qt::Key_C, Qt::AltModifier);
  for (int i = 0; i < 100 && r.frm.isVisible(); ++i) QTest::qWait(10);  // a mnemonic clicks a moment later
  EXPECT_FALSE(r.frm.isVisible()) << "Alt+C closes the window";
}

TEST(FF1Window, ReopeningStartsWithEmptyEntries) {
  Ff1Folder t;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  {
    TfrmFF1MergeVCL2 frm(t.f.ws, dialogs, windows);
    frm.show();
    Get<QLineEdit>(frm, "Edit3")->setText(QStringLiteral("202404"));
    Get<QLineEdit>(frm, "Edit4")->setText(QStringLiteral("x.csv"));
  }
  // The first window is gone by now, so text found here would have been kept somewhere outside it.
  TfrmFF1MergeVCL2 frm(t.f.ws, dialogs, windows);
  frm.show();
  EXPECT_TRUE(Get<QLineEdit>(frm, "Edit3")->text().isEmpty());
  EXPECT_TRUE(Get<QLineEdit>(frm, "Edit4")->text().isEmpty());
}

TEST(FF1Window, WritesTheBytesTheCommandLineWrites) {
  Ff1Run r;
  // The heading and the half-width kana take the comparison beyond ASCII. The date must be
  // 20240401 for the row to be accepted in a run for 202404.
  const auto earlier = r.t.f.dir.Write("earlier.csv", tolvik::test::Sjis(u"見出し\r\nP,ｶﾅ,20240401\r\n"));
  Get<QLineEdit>(r.frm, "Edit4")->setText(Q(FromPath(earlier)));
  r.Press({Info(WrittenBox(true))});
  const auto out = r.t.f.dir / "cli";
  // The command line gets by option what the window takes from the settings, the boxes and the
  // program folder, and it writes to a folder of its own.
  auto cli = tolvik::test::RunCli(
      TOLVIK_CLI_PATH, {"ff1", "--month", "202404", "--ff1-dir", r.t.ff1.string(), "--spec",
                        r.t.f.Program("siyo4.csv").string(), "--append", earlier.string(), "--out", out.string()});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(tolvik::test::ReadBytes(out / "202404_ff1all.csv"), r.t.f.dir.Read("Downloads/202404_ff1all.csv"));
}

}  // namespace
}  // namespace tolvik::ui::test
