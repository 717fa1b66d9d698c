// The year and month boxes of the postal-code and the health-checkup window.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "scripted_dialogs.h"
#include "scripted_window_opener.h"
#include "ui/oyubin_window.h"
#include "ui/tokutei_window.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

// One window type under test, held as a factory so that a test can set the workspace's date first
// and build the window afterwards. The tests find the boxes by object name, so a plain QWidget is
// enough. `pathBoxes` names the line edits that have to open empty.
struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>(const Workspace&, Dialogs&, WindowOpener&)> make;
  std::vector<const char*> pathBoxes;
};

const Window kWindows[] = {
    {"TfrmOYubin",
     [](const Workspace& ws, Dialogs& d, WindowOpener& o) { return std::make_unique<TfrmOYubin>(ws, d, o); },
     {"Edit1", "Edit2", "Edit3"}},
    {"TfrmTokutei",
     [](const Workspace& ws, Dialogs& d, WindowOpener& o) { return std::make_unique<TfrmTokutei>(ws, d, o); },
     {"Edit1", "Edit2"}},
};

std::vector<std::u16string> Items(const QComboBox& box) {
  std::vector<std::u16string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(Text(box.itemText(i)));
  return items;
}

// The year box offers the era years before, of and after today's, in two digits. Reiwa 1 is 2019,
// so 2026 gives 2026 - 2018 = 8 and the items 07, 08, 09. In 2019 itself the list begins with 00,
// which is no real era year but keeps the three items.
TEST(TargetMonthBoxes, StartWithTheEraYearsAroundTodayAndTodaysMonth) {
  struct Case {
    Date today;
    std::vector<std::u16string> years;
    std::u16string month;
  };
  const Case cases[] = {
      {{2026, 12, 20}, {u"07", u"08", u"09"}, u"12"},
      {{2027, 1, 5}, {u"08", u"09", u"10"}, u"01"},  // twelve months back lies across the year end
      {{2019, 5, 1}, {u"00", u"01", u"02"}, u"05"},  // the first day of Reiwa
      {{2020, 2, 29}, {u"01", u"02", u"03"}, u"02"},
      {{2029, 12, 31}, {u"10", u"11", u"12"}, u"12"},
  };
  std::vector<std::u16string> months;
  for (const char16_t* m : {u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"10", u"11", u"12"})
    months.push_back(m);
  for (const Window& window : kWindows) {
    for (const Case& c : cases) {
      // Two windows times five dates run through the same checks; the trace tells which pair
      // failed.
      SCOPED_TRACE(::testing::Message() << window.name << " on " << c.today.year << "-" << c.today.month << "-"
                                        << c.today.day);
      UiFolder f;
      // Set before the window is made, since it takes its date while opening.
      f.ws.today = c.today;
      ScriptedDialogs dialogs;
      ScriptedWindowOpener windows(dialogs);
      auto frm = window.make(f.ws, dialogs, windows);
      frm->show();
      auto* year = Get<QComboBox>(*frm, "ComboBox1");
      auto* month = Get<QComboBox>(*frm, "ComboBox2");
      EXPECT_TRUE(year->isEditable());
      EXPECT_TRUE(month->isEditable());
      EXPECT_EQ(Items(*year), c.years);
      // The middle item is today's era year.
      EXPECT_EQ(Text(year->currentText()), c.years[1]);
      EXPECT_EQ(Items(*month), months);
      EXPECT_EQ(Text(month->currentText()), c.month);
      for (const char* box : window.pathBoxes) EXPECT_TRUE(Get<QLineEdit>(*frm, box)->text().isEmpty()) << box;
    }
  }
}

// A program started in December and left open shows January's boxes in a window opened in January.
TEST(TargetMonthBoxes, AWindowTakesTheDateWhenItOpens) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.name);
    UiFolder f;
    f.ws.today = {2026, 12, 31};
    // The clock and `today` disagree on purpose. The clock's date gives year 2027 - 2018 = 9 and
    // month 01; the older `today` would give 08 and 12, so the checks show which of them the
    // window follows.
    f.ws.clock = [] { return Date{2027, 1, 4}; };
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    auto frm = window.make(f.ws, dialogs, windows);
    frm->show();
    EXPECT_EQ(Text(Get<QComboBox>(*frm, "ComboBox1")->currentText()), u"09");
    EXPECT_EQ(Text(Get<QComboBox>(*frm, "ComboBox2")->currentText()), u"01");
  }
}

// The boxes offer suggestions but must not correct the user: an incomplete entry has to reach the
// run as typed, where it can be refused.
TEST(TargetMonthBoxes, TypedTextStaysAsTyped) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.name);
    UiFolder f;
    ScriptedDialogs dialogs;
    ScriptedWindowOpener windows(dialogs);
    auto frm = window.make(f.ws, dialogs, windows);
    frm->show();
    for (const char* name : {"ComboBox1", "ComboBox2"}) {
      auto* box = Get<QComboBox>(*frm, name);
      box->lineEdit()->clear();
      // A lone 0 is the start of items such as 01 in the month box, so a completing box would
      // extend it at this point.
      QTest::keyClicks(box->lineEdit(), QStringLiteral("0"));
      EXPECT_EQ(Text(box->currentText()), u"0") << name << ": not completed from the items";
      // Comparing with a std::string compares the characters, not the two pointers. The counts are
      // the three years and the twelve months.
      EXPECT_EQ(box->count(), name == std::string("ComboBox1") ? 3 : 12) << "typing adds no item";
      // Return is the moment an editable combo box acts on its typed text, so the text is checked
      // once more after it.
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      EXPECT_EQ(Text(box->currentText()), u"0") << name << ": Return keeps the text";
    }
  }
}

}  // namespace
}  // namespace tolvik::ui::test
