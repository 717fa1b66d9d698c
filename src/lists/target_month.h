#pragma once
// The target month that the postal-code conversion and the health-checkup import take from their
// year and month boxes: the boxes' starting items and the check of what was typed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/date.h"

namespace tolvik::lists {

inline constexpr char16_t kBadTargetMonth[] = u"対象年月が正しくありません";

// The boxes as a window starts: the two-digit era years of the dates twelve months before today, of
// today and of twelve months after, today's shown; the months "01" to "12", today's shown.
struct TargetMonthChoices {
  std::vector<std::u16string> years;
  std::u16string year;
  std::vector<std::u16string> months;
  std::u16string month;
};

TargetMonthChoices InitTargetMonth(Date today);

// A typed target month that passed the check.
struct TargetMonth {
  std::u16string yearMonth;  // YYYYMM, Western year
  int from = 0;              // YYYYMM of the month six months earlier
  int to = 0;                // yearMonth as a number
};

// The trimmed year and month texts joined must be four characters, an era year of 0 or more and a
// month of 1 to 12, and must give a Western year-month; otherwise nothing (kBadTargetMonth).
std::optional<TargetMonth> CheckTargetMonth(std::u16string_view yearText, std::u16string_view monthText);

}  // namespace tolvik::lists
