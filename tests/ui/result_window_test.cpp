#include "ui/result_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/text/utf.h"
#include "modal_driver.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "support/temp_dir.h"
#include "ui/delivery.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_window_opener.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

using tolvik::test::ReadBytes;
using tolvik::test::Sjis;
using tolvik::test::WriteBytes;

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
    modal.When("frmMsg", step);
    ScriptedWindowOpener windows(dialogs);
    TfrmMsg frmMsg(f.ws, dialogs, windows);
    EXPECT_TRUE(frmMsg.DspSet(u"テストファイルが作成されました", u"a.UKE", u"b.UKE"));
  }
  void Press(ScriptedDialogs& dialogs) {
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
  for (const Case& c : {Case{nullptr, u"ダウンロード"}, Case{u" ", u"ダウンロード"}, Case{u"/any/folder", u"保存"}}) {
    SCOPED_TRACE(ToUtf8(c.caption));
    Outputs o;
    if (c.savefdr) o.f.Set(u"SAVEFDR", c.savefdr);
    ScriptedDialogs dialogs;
    o.Show(dialogs, [&](QDialog& d) {
      EXPECT_EQ(Text(d.windowTitle()), u"確認");
      EXPECT_EQ(d.size(), QSize(329, 96));
      EXPECT_EQ(d.minimumSize(), d.maximumSize());
      EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
      EXPECT_EQ(d.font().families().value(0), QStringLiteral("Tahoma"));
      EXPECT_EQ(d.font().pointSize(), 8);
      auto* label = Get<QLabel>(d, "Label1");
      EXPECT_EQ(Text(label->text()), u"テストファイルが作成されました");
      EXPECT_LE(label->sizeHint().width(), label->width());
      auto* button = Get<QPushButton>(d, "Button1");
      EXPECT_EQ(Text(button->text()), c.caption);
      EXPECT_LE(button->sizeHint().width(), button->width());
      d.close();  // by the title bar
    });
    EXPECT_TRUE(o.InProgram()) << "closing by the title bar moves nothing";
  }
}

TEST(ResultWindow, ButtonMovesBothOutputsReplacingFilesOfTheSameName) {
  Outputs o;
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
  o.f.Set(u"SAVEFDR", u"");  // changed while the window is open
  TfrmMsg next(o.f.ws, dialogs, windows);
  EXPECT_EQ(Text(Get<QPushButton>(next, "Button1")->text()), u"ダウンロード");
  ModalDriver modal;
  modal.When("frmMsg", [](QDialog& d) {
    EXPECT_EQ(Text(Get<QPushButton>(d, "Button1")->text()), u"保存");
    Get<QPushButton>(d, "Button1")->click();
  });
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
  EXPECT_EQ(ReadBytes(chosen / ToPath(u"1234567_ＡＢＣ医院") / "b.UKE"), kSecond);
}

TEST(ResultWindow, AFailedMoveWarnsPerFileAndKeepsTheOutputs) {
  Outputs o;
  const auto missing = o.f.dir / "gone";
  o.f.Set(u"SAVEFDR", FromPath(missing));
  ScriptedDialogs dialogs(
      {Warn(kMoveFailed + FromPath(missing / "a.UKE")), Warn(kMoveFailed + FromPath(missing / "b.UKE"))});
  o.Press(dialogs);
  EXPECT_TRUE(o.InProgram());
}

TEST(ResultWindow, AClinicFolderThatCannotBeNamedStopsTheMoveAndKeepsTheWindowOpen) {
  Outputs o;
  WriteBytes(o.f.Program("a.UKE"), "IR,1,13,1\r\n");  // under seven fields
  o.f.Set(u"SAVEFDR", FromPath(o.f.dir.path()));
  o.f.Set(u"SVCHG", u"1");
  ScriptedDialogs dialogs({Fails()});
  o.Show(dialogs, [](QDialog& d) {
    Get<QPushButton>(d, "Button1")->click();
    EXPECT_TRUE(d.isVisible());
    d.close();
  });
  EXPECT_TRUE(o.InProgram());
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
  windows.OpenMsg(nullptr, u"aが作成されました", u"a.UKE", u"");
  EXPECT_TRUE(std::filesystem::exists(o.f.Downloads("a.UKE")));
  EXPECT_TRUE(std::filesystem::exists(o.f.Program("b.UKE")));
}

}  // namespace
}  // namespace tolvik::ui::test
