/*
 * Drives a minimal window built on ToolWindow through modal display, runs of work and the file
 * prompt, with scripted boxes in place of real ones. Tests that open a window build a UiFolder,
 * the ScriptedDialogs, an opener that takes those dialogs and then the window, so the window is
 * destroyed before what it was given. The boxes a test expects are listed in order before the work
 * starts. Whether work runs under the wait cursor is read from Qt's application-wide override
 * cursor, which must be down again when a run ends.
 */
#include "ui/tool_window.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

// The smallest layout a window can have: its size and a close button.
struct TestUi {
  QPushButton* BitBtn1 = nullptr;
  void setupUi(QDialog* window) {
    window->setObjectName(QStringLiteral("frmTest"));
    window->resize(240, 120);
    // The window is the button's Qt parent and deletes it, so this struct holds a plain pointer
    // and frees nothing.
    BitBtn1 = new QPushButton(QStringLiteral("閉じる(&C)"), window);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(150, 8, 81, 25);
  }
};

class TestWindow : public ToolWindow<TestUi> {
 public:
  TestWindow(const Workspace& ws, Dialogs& dialogs, WindowOpener& windows)
      : ToolWindow(ws, dialogs, windows, nullptr) {}
  using ToolDialog::Run;
  // Goes up on each FormShow, so it reads 1 in the first pass of the DspSet loop and 2 in the
  // second.
  int shown = 0;
  QPushButton* closeButton() const { return ui_->BitBtn1; }

 protected:
  void FormShow() override { ++shown; }
};

bool WaitCursorUp() {
  // Qt returns null when no override cursor is set, so the pointer is tested before its shape.
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(ToolWindow, HasTheLookOfEveryWindowAndItsCloseButtonCloses) {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  ExpectToolLook(frm, QSize(240, 120));
  EXPECT_FALSE(frm.closeButton()->icon().isNull());
  // Halving odd sizes rounds, so the centres may be a pixel apart on each axis; the two offsets
  // together may reach 2.
  EXPECT_LE((frm.frameGeometry().center() - frm.screen()->availableGeometry().center()).manhattanLength(), 2);

  // DspSet shows the window modally, FormShow runs each time, and the close button ends it.
  for (int time = 1; time <= 2; ++time) {
    // Queued before DspSet because that call does not return while the window is up: the timer
    // fires inside its event loop, and the click is what lets it return.
    QTimer::singleShot(0, &frm, [&] {
      EXPECT_TRUE(frm.isModal());
      EXPECT_EQ(frm.shown, time);
      frm.closeButton()->click();
    });
    EXPECT_TRUE(frm.DspSet());
    EXPECT_FALSE(frm.isVisible());
  }
}

TEST(ToolWindow, ARunWorksUnderTheWaitCursorAndShowsItsOutcomeWithoutIt) {
  struct Case {
    const char* name;
    std::function<ToolRun()> work;
    // Wrote(u"out.csv") must come up as a Result box with the file name followed by が作成されました. Both
    // throwing cases list a bare Fails(), so the error text is checked separately after the loop.
    std::vector<Step> boxes;
  };
  const Case cases[] = {
      {"warning", [] { return ToolRun::Warning(u"ファイルがありません。"); }, {Warn(u"ファイルがありません。")}},
      {"written", [] { return ToolRun::Wrote(u"out.csv"); }, {Result(u"out.csvが作成されました")}},
      {"program error", []() -> ToolRun { throw Error(u"読めません：a.txt"); }, {Fails()}},
      {"other failure", []() -> ToolRun { throw std::runtime_error("bad"); }, {Fails()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFolder f;
    ScriptedDialogs dialogs(c.boxes);  // fails a box shown under the wait cursor
    ScriptedWindowOpener windows(dialogs);
    TestWindow frm(f.ws, dialogs, windows);
    // Starts false, so a Run that never called the work fails the check too.
    bool workedUnderCursor = false;
    frm.Run([&] {
      workedUnderCursor = WaitCursorUp();
      return c.work();
    });
    EXPECT_TRUE(workedUnderCursor);
    EXPECT_FALSE(WaitCursorUp());
  }
  // The errors reach the box with their text.
  UiFolder f;
  ScriptedDialogs dialogs({Fails()});
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  frm.Run([]() -> ToolRun { throw Error(u"読めません：a.txt"); });
  // Stops the test when no box was recorded, since calls[0] would then read past the end.
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, u"読めません：a.txt");
}

// A run of several steps shows each step as it ends, without the cursor, and works on under it; an
// error ends it where it is thrown.
TEST(ToolWindow, ARunOfStepsShowsEachStepAsItEnds) {
  UiFolder f;
  ScriptedDialogs dialogs({Warn(u"ファイルがありません。"), Result(u"b.UKEが作成されました"), Fails()});
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  std::vector<std::pair<size_t, bool>> atEachStep;  // boxes shown so far, cursor up
  frm.Run([&](const StepReport& report) {
    for (const ToolRun& step : {ToolRun::Warning(u"ファイルがありません。"), ToolRun::Wrote(u"b.UKE")}) {
      // Sampled before the report, so {1, true} on the second pass shows that the first box came
      // up during report(step) and that the cursor was back before the work went on.
      atEachStep.emplace_back(dialogs.calls.size(), WaitCursorUp());
      report(step);
    }
    // The third sample covers the stretch after the last report, where only the throw is left.
    atEachStep.emplace_back(dialogs.calls.size(), WaitCursorUp());
    throw Error(u"読めません：c.UKE");
  });
  EXPECT_EQ(atEachStep, (std::vector<std::pair<size_t, bool>>{{0, true}, {1, true}, {2, true}}));
  EXPECT_FALSE(WaitCursorUp());
}

TEST(ToolWindow, TheScriptedBoxesCatchABoxUnderTheWaitCursor) {
  ScriptedDialogs dialogs;
  dialogs.Expect({Warn(u"x")});
  // Passes only when the block yields exactly one nonfatal failure containing the given text. The
  // box is expected beforehand, which leaves the cursor as the one thing to complain about.
  EXPECT_NONFATAL_FAILURE(
      {
        WaitCursor wait;
        dialogs.Warning(nullptr, u"x");
      },
      "under the wait cursor");
}

TEST(ToolWindow, ChooseFilePromptsThenOffersTheFileDialog) {
  UiFolder f;
  const std::filesystem::path file = f.dir / "a.txt";
  // Each ChooseFile call uses up two steps, the prompt and then the file dialog.
  // Open(std::nullopt) is a dialog left without a choice, which must come back as nullopt.
  ScriptedDialogs dialogs({Info(u"ファイルを選択します"), Open(file), Info(u"もう一度"), Open(std::nullopt)});
  ScriptedWindowOpener windows(dialogs);
  TestWindow frm(f.ws, dialogs, windows);
  EXPECT_EQ(ChooseFile(dialogs, &frm, f.ws, u"ファイルを選択します", FileKind::FfFile), file);
  EXPECT_EQ(ChooseFile(dialogs, &frm, f.ws, u"もう一度", FileKind::FfFile), std::nullopt);
}

}  // namespace
}  // namespace tolvik::ui::test
