/*
 * Runs the main window's file selection through a table of cases, each giving the texts of both
 * boxes before, the dialogs expected in order, and the texts after. A case passes only if the
 * scripted dialogs are used up exactly and both boxes end as stated. The input files are written
 * once and shared, while the dialogs and the window are made anew for each case.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/text/utf.h"
#include "receipt/claim_fixture.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/main_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using receipt::test::ClaimFile;

constexpr char16_t kAgain[] = u"新しいレセ電ファイルを選択しますか？";
constexpr char16_t kShahoPrompt[] = u"社保のレセ電データファイルを選択します";
constexpr char16_t kKokuhoPrompt[] = u"国保のレセ電データファイルを選択します";
constexpr char16_t kNotShaho[] = u"社保のレセ電データではありません。";
constexpr char16_t kNotKokuho[] = u"国保のレセ電データではありません。";

TEST(SelectionFlow, AsksTestsAndFillsTheBoxesStepByStep) {
  UiFolder f;
  const auto shaho = f.dir.Write("in/shaho.UKE", ClaimFile('1'));
  const auto kokuho = f.dir.Write("in/kokuho.UKE", ClaimFile('2'));
  // The three bytes are the UTF-8 byte-order mark, placed before an otherwise ordinary 社保 file.
  const auto bom = f.dir.Write("in/bom.UKE", "\xEF\xBB\xBF" + ClaimFile('1'));
  // The first line is just the three characters "IR,". The longer second line is there to show
  // that the refusal rests on the first line alone.
  const auto shortLine = f.dir.Write("in/short.UKE", "IR,\r\nIR,1,13\r\n");
  // Zero bytes, so there is not even a first line to test. This case expects the error box and no
  // 国保 prompt after it, unlike a refused file, after which the next step still runs.
  const auto empty = f.dir.Write("in/empty.UKE", "");
  const std::u16string S = FromPath(shaho), K = FromPath(kokuho), typed = u"typed by hand.UKE";
  const std::nullopt_t cancel = std::nullopt;

  struct Case {
    const char* name;
    std::u16string edit1, edit2;  // before
    std::vector<Step> script;
    std::u16string want1, want2;  // after
  };
  // In the Yes case, both boxes are emptied before the steps run: the 社保 dialog is cancelled, so
  // Edit1 ends empty rather than back at S, while Edit2 gets K from the second dialog. A refused
  // file likewise leaves its box empty.
  const Case cases[] = {
      {"both empty: 社保, then 国保",
       u"",
       u"",
       {Info(kShahoPrompt), Open(shaho), Info(kKokuhoPrompt), Open(kokuho)},
       S,
       K},
      {"both filled, No keeps both", S, typed, {Ask(kAgain, false)}, S, typed},
      {"both filled, Yes empties both and runs both steps",
       S,
       K,
       {Ask(kAgain, true), Info(kShahoPrompt), Open(cancel), Info(kKokuhoPrompt), Open(kokuho)},
       u"",
       K},
      {"only 国保 filled: only the 社保 step", u"", typed, {Info(kShahoPrompt), Open(shaho)}, S, typed},
      {"only 社保 filled: only the 国保 step", S, u"", {Info(kKokuhoPrompt), Open(kokuho)}, S, K},
      {"a box of blanks counts as empty", u" \t", K, {Info(kShahoPrompt), Open(shaho)}, S, K},
      {"cancelling the 社保 dialog still runs the 国保 step; cancelling that shows nothing",
       u"",
       u"",
       {Info(kShahoPrompt), Open(cancel), Info(kKokuhoPrompt), Open(cancel)},
       u"",
       u""},
      {"a file of the other kind is refused in each step",
       u"",
       u"",
       {Info(kShahoPrompt), Open(kokuho), Warn(kNotShaho), Info(kKokuhoPrompt), Open(shaho), Warn(kNotKokuho)},
       u"",
       u""},
      {"a first line of three characters is refused",
       u"",
       u"",
       {Info(kShahoPrompt), Open(shortLine), Warn(kNotShaho), Info(kKokuhoPrompt), Open(cancel)},
       u"",
       u""},
      {"a byte-order mark passes",
       u"",
       u"",
       {Info(kShahoPrompt), Open(bom), Info(kKokuhoPrompt), Open(cancel)},
       FromPath(bom),
       u""},
      {"a file without a line stops the selection with an error",
       u"",
       u"",
       {Info(kShahoPrompt), Open(empty), Fails()},
       u"",
       u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed at the end of each round, before the trace above it, so a step that was never
    // asked for is reported under the name of its case.
    ScriptedDialogs dialogs(c.script);
    // Made without the dialogs, so any window the selection opened, a result window included,
    // would be recorded, never taken, and fail the case.
    ScriptedWindowOpener windows;
    TfrmMain frm(f.ws, dialogs, windows);
    frm.show();
    Get<QLineEdit>(frm, "Edit1")->setText(QString::fromStdU16String(c.edit1));
    Get<QLineEdit>(frm, "Edit2")->setText(QString::fromStdU16String(c.edit2));
    Get<QPushButton>(frm, "Button3")->click();
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit1")->text()), c.want1);
    EXPECT_EQ(Text(Get<QLineEdit>(frm, "Edit2")->text()), c.want2);
  }
}

}  // namespace
}  // namespace tolvik::ui::test
