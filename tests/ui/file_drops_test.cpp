/*
 * Checks what happens to a file dropped on a path box, and in which folder the next file or folder
 * dialog starts. A small window with two boxes hands drops to the same code as its buttons.
 * Scripted dialogs give the answers and record each call with its start folder, except where the
 * real file dialog is under test. Box texts, recorded calls and the LASTDIR section of the
 * settings show the outcome; through those settings a remembered folder passes from one window to
 * the next.
 */
#include "ui/file_drops.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/run/settings.h"
#include "core/text/utf.h"
#include "file_drag.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/last_folder.h"
#include "ui/qt_dialogs.h"
#include "ui/save_path_window.h"
#include "ui/tool_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

constexpr char16_t kPrompt[] = u"ファイルを選択します";
constexpr char16_t kEmptyFile[] = u"空のファイルです。";

// A window with the two sorts of path box: Edit1, whose button tests the file it chose, and Edit2,
// whose button takes any file.
struct TestUi {
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button2 = nullptr;
  // Get finds the boxes by these object names; the buttons have none and are reached through
  // button1() and button2().
  void setupUi(QDialog* window) {
    window->setObjectName(QStringLiteral("frmTest"));
    window->resize(300, 120);
    Edit1 = new QLineEdit(window);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1 = new QPushButton(window);
    Edit2 = new QLineEdit(window);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button2 = new QPushButton(window);
  }
};

class TestWindow : public ToolWindow<TestUi> {
 public:
  TestWindow(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows) : ToolWindow(ws, dialogs, windows, nullptr) {
    OnClick(ui_->Button1, &TestWindow::Button1Click);
    OnClick(ui_->Button2, &TestWindow::Button2Click);
    // The drop runs the same TakeFile1 as the button, so a dropped file is tested just like a
    // chosen one.
    AcceptFileDrops(ui_->Edit1, FileKind::FfFile, [this](const std::filesystem::path& file) { TakeFile1(file); });
    AcceptFileDrops(ui_->Edit2, FileKind::DefinitionFile,
                    [this](const std::filesystem::path& file) { ui_->Edit2->setText(Q(FromPath(file))); });
  }
  // ChooseFile shows the prompt before the file dialog; a cancelled dialog gives no value, so the
  // box keeps its text.
  void Button1Click() {
    if (std::optional<std::filesystem::path> file = ChooseFile(dialogs_, this, ws_, kPrompt, FileKind::FfFile))
      TakeFile1(*file);
  }
  void TakeFile1(const std::filesystem::path& file) {
    // Counted before the size test, so a refused file counts too: the empty file gives tested 1
    // and leaves Edit1 as it was.
    ++tested;
    if (std::filesystem::file_size(file) == 0) {
      dialogs_.Warning(this, kEmptyFile);
      return;
    }
    ui_->Edit1->setText(Q(FromPath(file)));
  }
  void Button2Click() {
    if (auto file = OpenFile(dialogs_, this, ws_, FileKind::DefinitionFile)) ui_->Edit2->setText(Q(FromPath(*file)));
  }
  int tested = 0;
  QPushButton* button1() const { return ui_->Button1; }
  QPushButton* button2() const { return ui_->Button2; }
};

TEST(FileDrops, ADroppedFileGoesThroughTheBoxsButtonWithoutPromptOrDialog) {
  UiFolder f;
  // The files live in f, but each case below opens its window on a fresh g, so no remembered
  // folder carries over from case to case.
  const auto good = f.dir.Write("june/ff.txt", "header\r\n");
  const auto empty = f.dir.Write("june/empty.txt", "");
  const auto other = f.dir.Write("july/def.csv", "1,2\r\n");
  const auto folder = f.dir / "june";
  const std::u16string june = FromPath(folder), july = FromPath(other.parent_path()), none = u"<missing>";
  struct Case {
    const char* name;
    const char* box;
    std::vector<std::filesystem::path> entries;
    std::vector<Step> boxes;
    std::u16string want1, want2;
    int tested;                      // how often the button's test ran
    std::u16string lastFf, lastDef;  // the remembered folders afterwards
  };
  // A refused file still moves the remembered folder: empty.txt on Edit1 draws the warning, yet FF
  // becomes june. A folder or several entries are turned away before that, with tested 0 and both
  // keys missing. With a folder among several entries, the folder warning is the one shown.
  const Case cases[] = {
      {"a file the button accepts", "Edit1", {good}, {}, FromPath(good), u"", 1, june, none},
      {"a file the button refuses", "Edit1", {empty}, {Warn(kEmptyFile)}, u"", u"", 1, june, none},
      {"a box whose button tests nothing takes any file", "Edit2", {empty}, {}, u"", FromPath(empty), 0, none, june},
      {"a folder", "Edit1", {folder}, {Warn(kDropFolder)}, u"", u"", 0, none, none},
      {"several files", "Edit2", {good, other}, {Warn(kDropSeveral)}, u"", u"", 0, none, none},
      {"a folder among several", "Edit1", {other, folder}, {Warn(kDropFolder)}, u"", u"", 0, none, none},
      {"a file of another folder", "Edit2", {other}, {}, u"", FromPath(other), 0, none, july},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFolder g;
    ScriptedDialogs dialogs(c.boxes);
    ScriptedWindowOpener windows(dialogs);
    TestWindow frm(g.ws, dialogs, windows);
    frm.show();
    // True even where a warning is expected: the box accepts the drag, and the refusal shows only
    // in a dialog.
    EXPECT_TRUE(DropFiles(Get<QLineEdit>(frm, c.box), c.entries));
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), c.want1);
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit2")->text()), c.want2);
    EXPECT_EQ(frm.tested, c.tested);
    EXPECT_EQ(IFReadIniStr(g.ws, u"LASTDIR", u"FF", none), c.lastFf);
    EXPECT_EQ(IFReadIniStr(g.ws, u"LASTDIR", u"DEF", none), c.lastDef);
  }
}

TEST(FileDrops, ADisabledBoxTakesNoDrop) {
  UiFolder f;
  const auto file = f.dir.Write("a.txt", "x\r\n");
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  frm.show();
  auto* box = Get<QLineEdit>(frm, "Edit2");
  box->setEnabled(false);
  // Qt offers no drag to a disabled widget, and nothing else in the window takes this one, so
  // DropOn stops after the enter event.
  EXPECT_FALSE(DropFiles(box, {file}));
  EXPECT_EQ(Text(box->text()), u"");
}

TEST(FileDrops, AfterADropTheButtonAsksAgain) {
  UiFolder f;
  const auto dropped = f.dir.Write("drop/ff.txt", "header\r\n");
  const auto chosen = f.dir.Write("dialog/ff.txt", "header\r\n");
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  frm.show();
  EXPECT_TRUE(DropFiles(Get<QLineEdit>(frm, "Edit1"), {dropped}));
  dialogs.Expect({Info(kPrompt), Open(chosen)});
  frm.button1()->click();
  // Two calls in all means the drop made none; call 0 is the prompt and call 1 the file dialog,
  // whose details hold its start folder.
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[1].details, std::vector<std::u16string>{FromPath(dropped.parent_path())});
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), FromPath(chosen));
}

// Each kind keeps its own folder; a file dialog of one kind does not move another kind's start.
TEST(FileDrops, EachKindOfDialogStartsInItsOwnLastFolder) {
  UiFolder f;
  const auto ff = f.dir.Write("ff/a.txt", "x\r\n");
  const auto def = f.dir.Write("def/b.csv", "1,2\r\n");
  // Button1 makes two calls, prompt and dialog, and Button2 one, so two rounds give six: the file
  // dialogs are calls 1 and 4 for FfFile, 2 and 5 for DefinitionFile.
  ScriptedDialogs dialogs({Info(kPrompt), Open(ff), Open(def), Info(kPrompt), Open(std::nullopt), Open(std::nullopt)});
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  frm.button1()->click();
  frm.button2()->click();
  frm.button1()->click();
  frm.button2()->click();
  ASSERT_EQ(dialogs.calls.size(), 6u);
  const auto startOf = [&](size_t call) { return dialogs.calls[call].details.at(0); };
  EXPECT_EQ(startOf(1), u"");
  // Still empty although call 1 has just chosen a file: that choice was remembered for the other
  // kind.
  EXPECT_EQ(startOf(2), u"");
  EXPECT_EQ(startOf(4), FromPath(ff.parent_path()));
  EXPECT_EQ(startOf(5), FromPath(def.parent_path()));
  // A cancelled dialog keeps the folder.
  EXPECT_EQ(LastFolder(f.ws, FileKind::FfFile), ff.parent_path());
}

TEST(FileDrops, ARemovedFolderIsNoStart) {
  UiFolder f;
  const auto gone = f.dir / "gone";
  std::filesystem::create_directories(gone);
  RememberFolder(f.ws, FileKind::ListFile, gone);
  EXPECT_EQ(LastFolder(f.ws, FileKind::ListFile), gone);
  // The setting still names the folder; LastFolder has to notice that it is gone and give an empty
  // path.
  std::filesystem::remove(gone);
  EXPECT_EQ(LastFolder(f.ws, FileKind::ListFile), std::filesystem::path());
}

// The real file dialog opens in the remembered folder, also for a dialogs object made afresh on
// the same settings file, as at the next start of the program.
TEST(FileDrops, TheRealFileDialogStartsInTheRememberedFolder) {
  UiFolder f;
  const auto file = f.dir.Write("remembered/ff.txt", "header\r\n");
  {
    // This window and its dialogs are destroyed at the end of the block; the folder is carried on
    // by the settings of f.ws.
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    TestWindow frm(f.ws, dialogs, windows);
    frm.show();
    EXPECT_TRUE(DropFiles(Get<QLineEdit>(frm, "Edit1"), {file}));
  }
  QtDialogs dialogs;
  ScriptedWindowOpener windows;
  ModalDriver modal;
  // Both handlers are set before the click, which does not return until the prompt and the file
  // dialog have closed.
  modal.When("QMessageBox", [](QDialog& d) { d.accept(); });
  modal.When("QFileDialog", [&](QDialog& d) {
    // Qt reports paths with forward slashes, so they are turned into the platform's form before
    // comparing.
    EXPECT_EQ(QDir::toNativeSeparators(static_cast<QFileDialog&>(d).directory().absolutePath()),
              QString::fromStdU16String(FromPath(file.parent_path())));
    d.reject();
  });
  TestWindow frm(f.ws, dialogs, windows);
  frm.button1()->click();
  EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), u"");
}

// The output-folder picker starts in the output folder set; with none set, in the folder picked last.
TEST(FileDrops, TheOutputFolderPickerStartsInTheSetFolderElseTheLastOnePicked) {
  UiFolder f;
  const auto picked = f.dir / "picked";
  const auto set = f.dir / "set";
  std::filesystem::create_directories(picked);
  std::filesystem::create_directories(set);
  constexpr char16_t kInstruction[] = u"保存先フォルダを指定してＯＫをクリックしてください";
  struct Case {
    const char* name;
    std::u16string saveFdr;
    std::filesystem::path answer;  // empty: cancelled
    std::u16string start;
  };
  const Case cases[] = {
      {"nothing set, nothing picked", u"", picked, u""},
      {"the set folder wins over the one picked last", FromPath(set), {}, FromPath(set)},
      {"Downloads chosen since: the folder picked last", u"", {}, FromPath(picked)},
  };
  // The cases share one f, so their order matters: the first picks the folder and has it
  // remembered, the second cancels and so keeps it, and the third clears SAVEFDR and starts there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Set(u"SAVEFDR", c.saveFdr);
    std::optional<std::filesystem::path> answer;
    if (!c.answer.empty()) answer = c.answer;
    ScriptedDialogs dialogs({Folder(kInstruction, answer)});
    ScriptedWindowOpener windows(dialogs);
    TfrmSavePath frm(f.ws, dialogs, windows);
    frm.show();
    Get<QPushButton>(frm, "Button1")->click();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].details, std::vector<std::u16string>{c.start});
  }
}

}  // namespace
}  // namespace tolvik::ui::test
