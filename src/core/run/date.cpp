/*
 * Month arithmetic on the Gregorian calendar.
 */
#include "core/run/date.h"

#include <algorithm>

namespace tolvik {

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

Date Date::AddMonths(int months) const {
  // Months counted from zero carry over years by plain division: 2024-01-31 plus 1 is 24289,
  // giving year 2024, month 2, day 29.
  int index = year * 12 + (month - 1) + months;
  Date d;
  d.year = index / 12;
  d.month = index % 12 + 1;
  d.day = std::min(day, DaysInMonth(d.year, d.month));
  return d;
}

}  // namespace tolvik
