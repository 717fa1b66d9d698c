/*
 * Checks the window that reports finished outputs and moves them out of the program folder when
 * its button is pressed. DspSet shows it modally, so a test registers a step with ModalDriver
 * first, and that step inspects and operates the window while DspSet is still running. The target
 * is the folder in SAVEFDR or, when that is blank, the downloads folder; SVCHG set to 1 adds a
 * subfolder for the clinic. Most tests script the message boxes and further windows, while the
 * last two go through the real QtDialogs and QtWindowOpener.
 */
#include "ui/result_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/text/utf.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/temp_dir.h"
#include "tool_window_checks.h"
#include "ui/delivery.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_window_opener.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using tolvik::test::ReadBytes;
using tolvik::test::Sjis;
using tolvik::test::WriteBytes;

// The clinic subfolder is named from the fifth and seventh fields, here 1234567 and ＡＢＣ医院. kSecond
// has another seventh field, X, which shows which of the two files the name comes from.
const std::string kFirst = "IR,1,13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,0312345678\r\n";
const std::string kSecond = "IR,2,13,1,1234567,00,X,50712,00,0\r\n";

struct Outputs {
  UiFolder f;
  Outputs() {
    WriteBytes(f.Program("a.UKE"), kFirst);
    WriteBytes(f.Program("b.UKE"), kSecond);
  }
  // Runs the result window with both outputs; `step` works in it while it is open.
  void Show(ScriptedDialogs& dialogs, const std::function<void(QDialog&)>& step) {
    ModalDriver modal;
    // Has to come before DspSet, which does not return until the window is closed.
    modal.When("frmMsg", step);
    ScriptedWindowOpener windows(dialogs);
    TfrmMsg frmMsg(f.ws, dialogs, windows);
    EXPECT_TRUE(frmMsg.DspSet(u"テストファイルが作成されました", u"a.UKE", u"b.UKE"));
  }
  void Press(ScriptedDialogs& dialogs) {
    // No close() follows, so the tests that use this rely on the click to end the window.
    Show(dialogs, [](QDialog& d) { Get<QPushButton>(d, "Button1")->click(); });
  }
  bool InProgram() const {
    return std::filesystem::exists(f.Program("a.UKE")) && std::filesystem::exists(f.Program("b.UKE"));
  }
};

TEST(ResultWindow, ShowsTheMessageAndNamesItsButtonByTheOutputFolder) {
  struct Case {
    const char16_t* savefdr;  // nullptr: not set
    const char16_t* caption;
  };
  // Unset and blank both mean the downloads folder. The caption follows from the setting alone:
  // /any/folder is not created here and still gives 保存.
  for (const Case& c : {Case{nullptr, u"ダウンロード"}, Case{u" ", u"ダウンロード"}, Case{u"/any/folder", u"保存"}}) {
    SCOPED_TRACE(ToUtf8(c.caption));
    Outputs o;
    if (c.savefdr) o.f.Set(u"SAVEFDR", c.savefdr);
    ScriptedDialogs dialogs;
    o.Show(dialogs, [&](QDialog& d) {
      EXPECT_EQ(Text(d.windowTitle()), u"確認");
      EXPECT_EQ(d.size(), QSize(329, 96));
      // Equal minimum and maximum sizes mean the user cannot resize the window.
      EXPECT_EQ(d.minimumSize(), d.maximumSize());
      EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
      EXPECT_EQ(d.font().families().value(0), QStringLiteral("Tahoma"));
      EXPECT_EQ(d.font().pointSize(), 8);
      auto* label = Get<QLabel>(d, "Label1");
      EXPECT_EQ(Text(label->text()), u"テストファイルが作成されました");
      // The text's preferred width must fit the label, or its end would be cut off.
      EXPECT_LE(label->sizeHint().width(), label->width());
      auto* button = Get<QPushButton>(d, "Button1");
      EXPECT_EQ(Text(button->text()), c.caption);
      EXPECT_LE(button->sizeHint().width(), button->width());
      EXPECT_FALSE(Get<QLabel>(d, "Label2")->isVisible()) << "no account, no second line";
      EXPECT_FALSE(Get<QPushButton>(d, "Button2")->isVisible());
      d.close();  // by the title bar
    });
    EXPECT_TRUE(o.InProgram()) << "closing by the title bar moves nothing";
  }
}

TEST(ResultWindow, ButtonMovesBothOutputsReplacingFilesOfTheSameName) {
  Outputs o;
  // A file of the same name is already in the target, and the move has to replace it without
  // asking: no box is scripted.
  WriteBytes(o.f.Downloads("a.UKE"), "older");
  ScriptedDialogs dialogs;
  o.Press(dialogs);
  EXPECT_EQ(ReadBytes(o.f.Downloads("a.UKE")), kFirst);
  EXPECT_EQ(ReadBytes(o.f.Downloads("b.UKE")), kSecond);
  EXPECT_FALSE(std::filesystem::exists(o.f.Program("a.UKE")));
  EXPECT_FALSE(std::filesystem::exists(o.f.Program("b.UKE")));
}

TEST(ResultWindow, TheFolderIsTheOneSetWhenTheWindowWasCreated) {
  Outputs o;
  const auto chosen = o.f.dir / "chosen";
  std::filesystem::create_directories(chosen);
  o.f.Set(u"SAVEFDR", FromPath(chosen));
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows(dialogs);
  TfrmMsg frmMsg(o.f.ws, dialogs, windows);
  // The setting is read when a window is built. next, built after this change, offers the
  // download, while frmMsg keeps the folder chosen earlier for both its caption and its move.
  o.f.Set(u"SAVEFDR", u"");  // changed while the window is open
  TfrmMsg next(o.f.ws, dialogs, windows);
  EXPECT_EQ(Text(Get<QPushButton>(next, "Button1")->text()), u"ダウンロード");
  ModalDriver modal;
  modal.When("frmMsg", [](QDialog& d) {
    EXPECT_EQ(Text(Get<QPushButton>(d, "Button1")->text()), u"保存");
    Get<QPushButton>(d, "Button1")->click();
  });
  // The second output name is empty, so b.UKE stays in the program folder although it exists
  // there.
  frmMsg.DspSet(u"", u"a.UKE", u"");
  EXPECT_EQ(ReadBytes(chosen / "a.UKE"), kFirst);
  EXPECT_TRUE(std::filesystem::exists(o.f.Program("b.UKE")));
}

TEST(ResultWindow, ClinicSubfolderWhenAsked) {
  Outputs o;
  const auto chosen = o.f.dir / "chosen";
  std::filesystem::create_directories(chosen);
  o.f.Set(u"SAVEFDR", FromPath(chosen));
  o.f.Set(u"SVCHG", u"1");
  ScriptedDialogs dialogs;
  o.Press(dialogs);
  EXPECT_EQ(ReadBytes(chosen / ToPath(u"1234567_ＡＢＣ医院") / "a.UKE"), kFirst);
  // Both files go to the folder named after the first one, even though b.UKE holds the name X. The
  // test creates only the parent folder, so the window has to create the subfolder.
  EXPECT_EQ(ReadBytes(chosen / ToPath(u"1234567_ＡＢＣ医院") / "b.UKE"), kSecond);
}

TEST(ResultWindow, AFailedMoveWarnsPerFileAndKeepsTheOutputs) {
  Outputs o;
  // Not created, and the window must not create it either. Both moves are tried, so the first
  // failure does not hide the second, and each warning names the full target path.
  const auto missing = o.f.dir / "gone";
  o.f.Set(u"SAVEFDR", FromPath(missing));
  ScriptedDialogs dialogs(
      {Warn(kMoveFailed + FromPath(missing / "a.UKE")), Warn(kMoveFailed + FromPath(missing / "b.UKE"))});
  o.Press(dialogs);
  EXPECT_TRUE(o.InProgram());
}

TEST(ResultWindow, AClinicFolderThatCannotBeNamedStopsTheMoveAndKeepsTheWindowOpen) {
  Outputs o;
  // Overwrites the good a.UKE with a record of four fields, so there is no seventh field to name
  // the folder from. The target folder itself exists, which leaves the record as the cause of the
  // failure.
  WriteBytes(o.f.Program("a.UKE"), "IR,1,13,1\r\n");  // under seven fields
  o.f.Set(u"SAVEFDR", FromPath(o.f.dir.path()));
  o.f.Set(u"SVCHG", u"1");
  ScriptedDialogs dialogs({Fails()});
  o.Show(dialogs, [](QDialog& d) {
    Get<QPushButton>(d, "Button1")->click();
    // The failed click leaves the window open, so this step has to close it itself or Show would
    // not return.
    EXPECT_TRUE(d.isVisible());
    d.close();
  });
  // b.UKE has to stay as well: the name is needed before the first file is moved.
  EXPECT_TRUE(o.InProgram());
}

// What the run did stands on a second line under the message, in the window's own font, and the
// window grows by it; where a fact stands for a list, 詳細 opens the whole account.
TEST(ResultWindow, ShowsTheRunsAccountUnderTheMessage) {
  // Neither fact of this account has items, so the 詳細 button stays hidden. In the next one a
  // single fact with items is enough to show it.
  const RunAccount plain = {{u"レセプト: 120件", {}}, {u"置換: 118件", {}}};
  const RunAccount listed = {{u"置換: 118件", {}}, {u"定義のない番号: 2件", {u"0001234", u"0005678"}}};
  for (const bool lists : {false, true}) {
    const RunAccount& account = lists ? listed : plain;
    SCOPED_TRACE(lists ? "with a list" : "facts only");
    Outputs o;
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    TfrmMsg frmMsg(o.f.ws, dialogs, windows);
    ModalDriver modal;
    modal.When("frmMsg", [&](QDialog& d) {
      auto* message = Get<QLabel>(d, "Label1");
      auto* line = Get<QLabel>(d, "Label2");
      auto* move = Get<QPushButton>(d, "Button1");
      auto* details = Get<QPushButton>(d, "Button2");
      EXPECT_TRUE(line->isVisible());
      // The facts are joined with 、 on one line. The listed items are left out of it and go to the
      // details.
      EXPECT_EQ(Text(line->text()), lists ? u"置換: 118件、定義のない番号: 2件" : u"レセプト: 120件、置換: 118件");
      EXPECT_EQ(line->font(), message->font());
      // The second line lies between the message and the button. The width stays 329 and the
      // height passes the 96 of a window without an account, so the button moves down and must
      // still lie inside.
      EXPECT_GE(line->y(), message->geometry().bottom());
      EXPECT_GT(move->y(), line->geometry().bottom());
      EXPECT_EQ(d.width(), 329);
      EXPECT_GT(d.height(), 96);
      EXPECT_EQ(d.minimumSize(), d.maximumSize());
      EXPECT_TRUE(QRect(QPoint(0, 0), d.size()).contains(move->geometry()));
      EXPECT_EQ(details->isVisible(), lists);
      if (lists) {
        EXPECT_EQ(Text(details->text()), u"詳細");
        EXPECT_EQ(details->y(), move->y());
        EXPECT_FALSE(details->geometry().intersects(move->geometry()));
        details->click();
        // The scripted opener records the request and opens nothing, so the click returns at once
        // and the request can be read here.
        const std::vector<Opened> opened = windows.Take();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].window, "Account");
        EXPECT_EQ(opened[0].parent, &d);
        ASSERT_EQ(opened[0].account.size(), 2u);
        // The whole list has to be handed on, not just the count shown in the line.
        EXPECT_EQ(opened[0].account[1].items, listed[1].items);
        EXPECT_TRUE(d.isVisible()) << "the details leave the result window open";
      }
      ExpectUnclipped(d);
      d.close();
    });
    frmMsg.DspSet(u"kenshinR.txtが作成されました", u"a.UKE", u"", account);
    EXPECT_TRUE(o.InProgram());
  }
}

// The details view holds every fact and every item of its list, to read and to copy.
TEST(ResultWindow, TheDetailsViewShowsTheWholeAccountAndCopiesIt) {
  Outputs o;
  QtDialogs dialogs;
  QtWindowOpener windows(o.f.ws, dialogs);
  const RunAccount account = {{u"置換: 118件", {}}, {u"定義のない番号: 2件", {u"0001234", u"0005678"}}};
  // One line for each fact, followed by its items indented by two spaces, and a newline after the
  // last line too.
  const std::u16string whole = u"置換: 118件\n定義のない番号: 2件\n  0001234\n  0005678\n";
  // Emptied first, so the text found later can only have come from the copy button.
  QGuiApplication::clipboard()->clear();
  ModalDriver modal;
  modal.When("frmMsg", [&](QDialog& d) {
    // Registered inside the outer step and before Button2 is clicked, since the details window is
    // modal too: it opens, is checked and closes within that click, while the result window is
    // still waiting.
    modal.When("AccountWindow", [&](QDialog& details) {
      EXPECT_EQ(Text(details.windowTitle()), u"詳細");
      EXPECT_EQ(details.parentWidget(), &d);
      auto* box = Get<QPlainTextEdit>(details, "Details");
      EXPECT_TRUE(box->isReadOnly());
      EXPECT_EQ(Text(box->toPlainText()), whole);
      EXPECT_EQ(AccessibleName(box), u"詳細");
      Get<QPushButton>(details, "CopyButton")->click();
      EXPECT_EQ(Text(QGuiApplication::clipboard()->text()), whole);
      ExpectUnclipped(details);
      // Closes the details, which lets the click on Button2 below return.
      Get<QPushButton>(details, "BitBtn1")->click();
    });
    Get<QPushButton>(d, "Button2")->click();
    EXPECT_TRUE(d.isVisible());
    d.close();
  });
  windows.OpenMsg(nullptr, u"kenshinR.txtが作成されました", u"a.UKE", u"", account);
}

// The real way in: a run's hand-over through the window seam opens the result window modally.
TEST(ResultWindow, OpensThroughTheWindowSeam) {
  Outputs o;
  QtDialogs dialogs;
  QtWindowOpener windows(o.f.ws, dialogs);
  ModalDriver modal;
  modal.When("frmMsg", [](QDialog& d) {
    EXPECT_EQ(Text(Get<QLabel>(d, "Label1")->text()), u"aが作成されました");
    Get<QPushButton>(d, "Button1")->click();
  });
  // An empty account and no SAVEFDR: the file goes to the downloads folder. The empty second name
  // leaves b.UKE where it is.
  windows.OpenMsg(nullptr, u"aが作成されました", u"a.UKE", u"", {});
  EXPECT_TRUE(std::filesystem::exists(o.f.Downloads("a.UKE")));
  EXPECT_TRUE(std::filesystem::exists(o.f.Program("b.UKE")));
}

}  // namespace
}  // namespace tolvik::ui::test
