#pragma once
// A calendar date, as the tools use "today" (handed in, never read from the clock inside the core).

namespace tolvik {

struct Date {
  int year = 2000;
  int month = 1;
  int day = 1;

  // The same day `months` months later (earlier when negative), the day clamped to the month's end.
  Date AddMonths(int months) const;
  friend bool operator==(const Date&, const Date&) = default;
};

int DaysInMonth(int year, int month);

}  // namespace tolvik
