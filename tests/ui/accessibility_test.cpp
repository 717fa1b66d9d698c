// Every window as a screen reader meets it: each control that shows has a name that is a caption
// (its own, or that of the label beside it), never its value; a drop-down reports its current text
// as its value; each window announces itself as a window or a dialog; a window with a box to fill
// does not open with the focus on its close button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/text/utf.h"
#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "tool_window_checks.h"
#include "ui/account_window.h"
#include "ui/convert2_window.h"
#include "ui/convert_window.h"
#include "ui/ff1_window.h"
#include "ui/main_window.h"
#include "ui/option_window.h"
#include "ui/oyubin_window.h"
#include "ui/replace_window.h"
#include "ui/result_window.h"
#include "ui/save_path_window.h"
#include "ui/syosai_window.h"
#include "ui/tokutei_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

struct Seams {
  UiFolder f;
  ScriptedDialogs dialogs;
  ScriptedWindowOpener windows{dialogs};
};

struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>(Seams&)> make;
  bool hasBoxToFill;
};

template <class Frm>
std::unique_ptr<QWidget> Make(Seams& s) {
  return std::make_unique<Frm>(s.f.ws, s.dialogs, s.windows);
}

const Window kWindows[] = {
    {"main", Make<TfrmMain>, true},
    {"main, position mode",
     [](Seams& s) {
       s.f.Set(u"CB1", u"1");
       return Make<TfrmMain>(s);
     },
     true},
    {"tool menu", Make<TfrmOption>, false},
    {"detail settings", Make<TfrmSyosai>, false},
    {"output folder, folder chosen",
     [](Seams& s) {
       s.f.Set(u"SAVEFDR", u"C:\\保存先");
       return Make<TfrmSavePath>(s);
     },
     true},
    {"converter 1", Make<TfrmConvert>, true},
    {"converter 2", Make<TfrmConvert2>, true},
    {"FF1 linkage", Make<TfrmFF1MergeVCL2>, true},
    {"replace",
     [](Seams& s) {
       auto frm = std::make_unique<TfrmReplace>(s.f.ws, s.dialogs, s.windows);
       frm->minKbn = 1;
       return std::unique_ptr<QWidget>(std::move(frm));
     },
     true},
    {"replace 2",
     [](Seams& s) {
       auto frm = std::make_unique<TfrmReplace>(s.f.ws, s.dialogs, s.windows);
       frm->minKbn = 2;
       return std::unique_ptr<QWidget>(std::move(frm));
     },
     true},
    {"postal code", Make<TfrmOYubin>, true},
    {"health checkup", Make<TfrmTokutei>, true},
    {"result", Make<TfrmMsg>, false},
    {"result with an account and its list",
     [](Seams& s) {
       auto frm = std::make_unique<TfrmMsg>(s.f.ws, s.dialogs, s.windows);
       frm->account = {{u"定義のない番号: 1件", {u"0009"}}};
       return std::unique_ptr<QWidget>(std::move(frm));
     },
     false},
    {"account details",
     [](Seams& s) {
       auto frm = std::make_unique<AccountWindow>(s.f.ws, s.dialogs, s.windows);
       frm->account = {{u"定義のない番号: 1件", {u"0009"}}};
       return std::unique_ptr<QWidget>(std::move(frm));
     },
     true},
};

QAccessibleInterface* Face(QWidget* w) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
  if (!face) ADD_FAILURE() << w->objectName().toStdString() << " has no accessible interface";
  return face;
}

std::u16string AccessibleValue(QWidget* w) {
  QAccessibleInterface* face = Face(w);
  return face ? Text(face->text(QAccessible::Value)) : u"<none>";
}

// The controls the keyboard reaches: what a screen reader names.
std::vector<QWidget*> ShowingControls(QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty()) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // a drop-down's own line edit
    controls.push_back(w);
  }
  return controls;
}

TEST(Accessibility, EveryShowingControlIsNamedByACaptionNeverByItsValue) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.name);
    Seams s;
    std::unique_ptr<QWidget> frm = window.make(s);
    frm->show();
    // Values a name must not be taken from.
    for (auto* box : frm->findChildren<QLineEdit*>())
      if (!qobject_cast<QComboBox*>(box->parentWidget())) box->setText(QStringLiteral("C:\\typed\\value.txt"));
    for (auto* box : frm->findChildren<QComboBox*>()) box->setEditText(QStringLiteral("08"));
    const std::vector<QWidget*> controls = ShowingControls(*frm);
    ASSERT_FALSE(controls.empty());
    for (QWidget* w : controls) {
      SCOPED_TRACE(w->objectName().toStdString());
      const std::u16string name = AccessibleName(w);
      EXPECT_FALSE(name.empty());
      if (auto* box = qobject_cast<QLineEdit*>(w)) {
        EXPECT_NE(name, Text(box->text()));
      }
      if (auto* box = qobject_cast<QComboBox*>(w)) {
        EXPECT_NE(name, Text(box->currentText()));
        EXPECT_EQ(AccessibleValue(w), Text(box->currentText()));
      }
    }
  }
}

TEST(Accessibility, EveryWindowAnnouncesItselfAsAWindow) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.name);
    Seams s;
    std::unique_ptr<QWidget> frm = window.make(s);
    frm->show();
    QAccessibleInterface* face = Face(frm.get());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog) << face->role();
    EXPECT_EQ(Text(face->text(QAccessible::Name)), Text(frm->windowTitle()));
  }
}

TEST(Accessibility, AWindowWithABoxToFillDoesNotOpenOnItsCloseButton) {
  for (const Window& window : kWindows) {
    if (!window.hasBoxToFill) continue;
    SCOPED_TRACE(window.name);
    Seams s;
    std::unique_ptr<QWidget> frm = window.make(s);
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    EXPECT_NE(focus->objectName(), QStringLiteral("BitBtn1"));
    EXPECT_EQ(focus->window(), frm.get());
  }
}

// The drop-downs of the target month read their labels as names and their texts as values, on
// every platform's bridge alike; 対象年月： labels both.
TEST(Accessibility, TheTargetMonthDropDownsReadTheirLabelsAndTheirTexts) {
  for (const Window& window : {kWindows[10], kWindows[11]}) {
    SCOPED_TRACE(window.name);
    Seams s;
    std::unique_ptr<QWidget> frm = window.make(s);
    frm->show();
    auto* year = Get<QComboBox>(*frm, "ComboBox1");
    auto* month = Get<QComboBox>(*frm, "ComboBox2");
    EXPECT_EQ(AccessibleName(year), u"年");
    EXPECT_EQ(AccessibleValue(year), u"08");  // the fixed today of the folder: 2026
    EXPECT_EQ(AccessibleName(month), u"月");
    month->setEditText(QStringLiteral("03"));
    EXPECT_EQ(AccessibleValue(month), u"03");
    EXPECT_EQ(Face(month)->role(), QAccessible::ComboBox);
    // The edit field, which holds the focus with its drop-down, is read by the same name.
    EXPECT_EQ(AccessibleName(month->lineEdit()), u"月");
    if (std::string(window.name) != "health checkup") continue;
    QLabel* targetMonth = Get<QLabel>(*frm, "Label5");
    for (QComboBox* box : {year, month}) {
      bool labelled = false;
      for (const auto& [other, relation] : Face(box)->relations(QAccessible::Label))
        labelled |= other->object() == targetMonth;
      EXPECT_TRUE(labelled) << box->objectName().toStdString() << " is not labelled by 対象年月：";
    }
  }
}

// 保存先指定 chosen by its accessible action shows the folder box and its button, as a click does.
TEST(Accessibility, TheToggleActionOfAChoiceDoesWhatAClickDoes) {
  Seams s;
  TfrmSavePath frm(s.f.ws, s.dialogs, s.windows);
  frm.show();
  auto* chosen = Get<QRadioButton>(frm, "RadioGroup1Item1");
  QAccessibleActionInterface* actions = Face(chosen)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(chosen->isChecked());
  EXPECT_TRUE(Get<QLineEdit>(frm, "Edit1")->isVisible());
  EXPECT_TRUE(Get<QWidget>(frm, "Button1")->isVisible());
  Face(Get<QRadioButton>(frm, "RadioGroup1Item0"))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(Get<QLineEdit>(frm, "Edit1")->isVisible());
  EXPECT_EQ(s.f.Setting(u"SAVEFDR"), u"") << "ダウンロードフォルダ chosen empties the setting";
}

}  // namespace
}  // namespace tolvik::ui::test
