/*
 * Checks the choice of a target month: what is offered for today's date, and how a typed era year
 * and month become a yyyymm text with a range of months. The era year is the calendar year less
 * 2018, so 2024 is 06.
 */
#include "lists/target_month.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text/utf.h"

namespace tolvik::lists {
namespace {

using ::testing::ElementsAre;

TEST(InitTargetMonth, OffersTheEraYearsAroundTodayAndShowsTodays) {
  struct Case {
    Date today;
    std::vector<std::u16string> years;
    std::u16string month;
  };
  // The years are the last, the present and the next one, so 2019 offers 00, 01 and 02.
  const Case cases[] = {
      {{2024, 5, 15}, {u"05", u"06", u"07"}, u"05"},
      {{2019, 12, 31}, {u"00", u"01", u"02"}, u"12"},
      {{2027, 2, 28}, {u"08", u"09", u"10"}, u"02"},
  };
  for (const auto& c : cases) {
    auto choices = InitTargetMonth(c.today);
    EXPECT_EQ(choices.years, c.years);
    EXPECT_EQ(choices.year, c.years[1]);
    EXPECT_EQ(choices.month, c.month);
  }
  auto months = InitTargetMonth({2024, 5, 15}).months;
  ASSERT_EQ(months.size(), 12u);
  EXPECT_THAT(std::vector(months.begin(), months.begin() + 2), ElementsAre(u"01", u"02"));
  EXPECT_EQ(months[11], u"12");
}

TEST(CheckTargetMonth, GivesTheMonthAndTheHalfYearBeforeIt) {
  struct Case {
    std::u16string year, month, yearMonth;
    int from, to;
  };
  // The range starts six months before the target, across the turn of the year if need be: 202501
  // gives 202407. "+1" and "05" join to "+105", read as year 1 and month 5.
  const Case cases[] = {
      {u"06", u"05", u"202405", 202311, 202405}, {u" 06\t", u" 12 ", u"202412", 202406, 202412},
      {u"07", u"01", u"202501", 202407, 202501}, {u"00", u"06", u"201806", 201712, 201806},
      {u"060", u"5", u"202405", 202311, 202405},  // the texts are joined before they are read
      {u"+1", u"05", u"201905", 201811, 201905},
  };
  for (const auto& c : cases) {
    auto target = CheckTargetMonth(c.year, c.month);
    ASSERT_TRUE(target) << ToUtf8(c.yearMonth);
    EXPECT_EQ(target->yearMonth, c.yearMonth);
    EXPECT_EQ(target->from, c.from);
    EXPECT_EQ(target->to, c.to);
  }
}

TEST(CheckTargetMonth, RefusesWhatIsNotAMonth) {
  // The joined text needs four characters: "06" and "5" give three, "006" and "05" give five. At
  // the right length a minus sign or an inner blank is still refused.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"6", u"05"},  {u"06", u"5"},  {u"006", u"05"}, {u"06", u"13"}, {u"06", u"00"}, {u"AB", u"05"},
      {u"-1", u"05"}, {u"06", u"+5"}, {u"06", u"-1"},  {u"", u""},     {u"0 6", u"5"}, {u"06", u"1 "},
  };
  for (const auto& [year, month] : cases) EXPECT_FALSE(CheckTargetMonth(year, month)) << year.size() << month.size();
}

}  // namespace
}  // namespace tolvik::lists
