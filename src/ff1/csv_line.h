#pragma once
// The lines of the linkage CSV: values joined by commas without quoting, every double quote removed.

#include <ranges>
#include <string>

namespace tolvik::ff1 {

// Joins the values with single commas, each without its double quotes; no values give the empty
// line. A value holding a comma is written as it is. Works on UTF-16 text and on raw bytes alike
// (a double quote is never part of a CP932 or UTF-8 multi-byte character).
template <std::ranges::input_range Range>
auto MakeCSVLine(const Range& values) {
  using Ch = typename std::ranges::range_value_t<Range>::value_type;
  std::basic_string<Ch> line;
  bool first = true;
  for (const auto& col : values) {
    if (!first) line.push_back(Ch(','));
    first = false;
    for (Ch c : col)
      if (c != Ch('"')) line.push_back(c);
  }
  return line;
}

}  // namespace tolvik::ff1
