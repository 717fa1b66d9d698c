/*
 * Fills the year and month boxes and turns what was typed in them into a Western month and the
 * start of the six months before it. Both sides rely on two-digit texts: the choices are padded
 * because the check accepts exactly four characters once joined.
 */
#include "lists/target_month.h"

#include "core/records/era_date.h"
#include "core/text/text.h"

namespace tolvik::lists {

namespace {

std::u16string TwoDigits(int value) {
  std::u16string text = IntText(value);
  return value >= 0 && value < 10 ? u"0" + text : text;
}

}  // namespace

TargetMonthChoices InitTargetMonth(Date today) {
  TargetMonthChoices choices;
  for (int months : {-12, 0, 12}) choices.years.push_back(TwoDigits(EraYear(today.AddMonths(months).year)));
  // Index 1 is the offset of 0 months, today's own era year.
  choices.year = choices.years[1];
  for (int month = 1; month <= 12; ++month) choices.months.push_back(TwoDigits(month));
  choices.month = TwoDigits(today.month);
  return choices;
}

std::optional<TargetMonth> CheckTargetMonth(std::u16string_view yearText, std::u16string_view monthText) {
  std::u16string typed = Trim(yearText) + Trim(monthText);
  if (typed.size() != 4) return std::nullopt;
  auto eraYear = ParseInt32(std::u16string_view(typed).substr(0, 2));
  auto typedMonth = ParseInt32(std::u16string_view(typed).substr(2));
  if (!eraYear || *eraYear < 0 || !typedMonth || *typedMonth < 1 || *typedMonth > 12) return std::nullopt;

  // The era year parsed, so the conversion cannot fail; a signed month ("+5") still slips through
  // it and is caught by the Western year-month not being a number.
  std::u16string yearMonth = IFGetHzk25(typed + u"01").substr(0, 6);
  std::u16string_view view = yearMonth;
  // An unreadable part becomes 0, which the test below refuses.
  int to = ParseInt32(view).value_or(0);
  int year = ParseInt32(view.substr(0, 4)).value_or(0);
  int month = ParseInt32(view.substr(4)).value_or(0);
  if (to == 0 || year == 0 || month < 1 || month > 12) return std::nullopt;

  // Counting back from day 1 carries over the year's start: 202503 gives a `from` of 202409.
  Date from = Date{year, month, 1}.AddMonths(-6);
  return TargetMonth{yearMonth, from.year * 100 + from.month, to};
}

}  // namespace tolvik::lists
