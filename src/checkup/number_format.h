#pragma once
// Number texts of the checkup converters. Their values come from ParseNumber, which gives finite
// numbers only.

#include <string>

namespace tolvik::checkup {

// Format "%3.1f" with the rounding a person does on the decimal value: half away from zero on the
// shortest decimal text of the number (6.25 -> 6.3, 60.25 -> 60.3, 6 -> 6.0), so no binary
// round-to-even surprises. A result that rounds to zero carries no minus sign.
std::u16string FormatOneDecimal(double value);
// The same for `value` read from `asRead`: a plain decimal text of ASCII digits (9 before the point at
// most, 6 after it) is its own shortest decimal text, so its digits are rounded as they stand.
std::u16string FormatOneDecimal(double value, std::string_view asRead);
std::u16string FormatOneDecimal(double value, std::u16string_view asRead);

// The number truncated toward zero, written as a whole number (165.8 -> 165, -2.5 -> -2).
std::u16string TruncText(double value);

}  // namespace tolvik::checkup
