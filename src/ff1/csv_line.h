#pragma once
// The lines of the linkage CSV: values joined by commas without quoting, every double quote removed,
// written as CP932 with CR LF after every line.

#include <filesystem>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik::ff1 {

// Joins the values with single commas, each without its double quotes; no values give the empty
// line. A value holding a comma is written as it is. Works on UTF-16 text and on raw bytes alike
// (a double quote is never part of a CP932 or UTF-8 multi-byte character).
template <std::ranges::input_range Range>
auto MakeCSVLine(const Range& Cols) {
  using Ch = typename std::ranges::range_value_t<Range>::value_type;
  std::basic_string<Ch> line;
  bool first = true;
  for (const auto& col : Cols) {
    if (!first) line.push_back(Ch(','));
    first = false;
    for (Ch c : col)
      if (c != Ch('"')) line.push_back(c);
  }
  return line;
}

// The CP932 bytes of `S`: "?" for what CP932 cannot hold, the Windows bytes for the look-alikes.
std::string Utf16ToCP932BytesLossy(std::u16string_view S);

// Writes the lines (CP932 bytes, converted with Utf16ToCP932BytesLossy where they came from text)
// to `FileName`, each followed by CR LF, creating its folder as needed; the file is replaced only
// once it is complete. Throws Error when the folder or the file cannot be written.
void SaveStringListAsCP932Lossy(const std::vector<std::string>& SL, const std::filesystem::path& FileName);

}  // namespace tolvik::ff1
