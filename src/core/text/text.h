#pragma once
// Trimming and number reading, the way every tool of the program reads typed and file values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolvik {

// Removes every leading and trailing code unit of value 32 or less. U+3000 stays.
std::u16string Trim(std::u16string_view text);
std::u16string TrimLeft(std::u16string_view text);
std::u16string TrimRight(std::u16string_view text);
// The same rule without a copy, on text and on raw CP932 bytes (no byte of 32 or less occurs inside a
// double-byte character).
namespace detail {
template <class Ch>
constexpr std::basic_string_view<Ch> TrimmedView(std::basic_string_view<Ch> text) {
  size_t b = 0;
  size_t e = text.size();
  auto blank = [](Ch c) { return static_cast<std::make_unsigned_t<Ch>>(c) <= 32; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}
}  // namespace detail
std::u16string_view TrimView(std::u16string_view text);
inline std::string_view TrimBytes(std::string_view bytes) {
  return detail::TrimmedView(bytes);
}

// [+-]?digits in the signed 32-bit range, nothing else (no blanks: callers trim where they must).
// Each reading also takes the bytes of a CP932 or UTF-8 field, which read as their text does: a
// number is ASCII, so a byte of 80 or more is never part of one.
std::optional<int32_t> ParseInt32(std::u16string_view text);
std::optional<int32_t> ParseInt32(std::string_view bytes);
// [+-]?digits in the signed 64-bit range.
std::optional<int64_t> ParseInt64(std::u16string_view text);
std::optional<int64_t> ParseInt64(std::string_view bytes);
// [+-]?(digits[.digits] | .digits)([eE][+-]?digits)? with "." as decimal separator in every locale;
// a value beyond the range of a double is not a number.
std::optional<double> ParseNumber(std::u16string_view text);
std::optional<double> ParseNumber(std::string_view bytes);

// Integer reading with a default: the value of ParseInt32, or `def` when the text is not one.
int32_t ReadIntDef(std::u16string_view text, int32_t def);

// Decimal text of a number, ASCII digits.
std::u16string IntText(int64_t value);

// `name` with `insert` put before its last "." — or appended when no "." follows its first character
// (".profile" has no extension).
std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert);

// Replaces every occurrence of `from` (non-empty) by `to`, scanning left to right.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to);

// The one case fold of the program: ASCII a-z as A-Z, every other code unit as it is (full-width
// letters included).
constexpr char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}
std::u16string AsciiUpper(std::u16string_view text);

// Equality under AsciiUpper, on text and on bytes (a file name's).
bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);

}  // namespace tolvik
