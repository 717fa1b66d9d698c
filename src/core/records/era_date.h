#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// Six-digit era date (YYMMDD, era year 1 = 2019) to the eight-digit Western date. Not six
// characters, or "000000" after trimming: the empty text. Throws Error when the era year (the first
// two characters) is not an integer. Month and day are copied unchecked.
std::u16string IFGetHzk25(std::u16string_view eraDate);

// The two-digit era year of a Western year: year - 2018.
int EraYear(int westernYear);

}  // namespace tolvik
