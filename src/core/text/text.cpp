/*
 * Trims text, reads and writes numbers, and does small edits such as replacing and case-blind
 * comparison, keeping no state between calls. Number reading and comparison are templates on the
 * character type; their public overloads for UTF-16 text and raw bytes only pick that type and the
 * range, so both inputs follow one grammar. The number readers skip no blanks and report failure
 * as nullopt. Decimals first try an exact integer division and fall back to a general reader.
 */
#include "core/text/text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace tolvik {

namespace {

// char16_t is unsigned, so one comparison covers 0 to 32: NUL, tab, CR, LF and space among them.
bool IsBlank(char16_t c) {
  return c <= 32;
}

template <class Ch>
bool IsDigit(Ch c) {
  return c >= Ch('0') && c <= Ch('9');
}

// [+-]?digits as a value in [lo, hi]; overflow and anything else give nullopt. On bytes, a byte of
// 80 or more is no digit, so that CP932 and UTF-8 bytes read as their text does.
template <class Ch>
std::optional<int64_t> ParseSigned(std::basic_string_view<Ch> text, int64_t lo, int64_t hi) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-'))) {
    negative = text[i] == Ch('-');
    ++i;
  }
  // Reached by empty text and by a sign alone, neither of which is a number.
  if (i == text.size()) return std::nullopt;
  // 19 digits fit in 64 bits unsigned without a check per digit; leading zeros do not count.
  while (i + 1 < text.size() && text[i] == Ch('0')) ++i;
  // After the zeros, 20 or more characters are either past the 64-bit signed range or not all
  // digits, so both cases end here.
  if (text.size() - i > 19) return std::nullopt;
  uint64_t magnitude = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (!IsDigit(text[k])) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[k] - Ch('0'));
  }
  // The negative side reaches one further than the positive: 9223372036854775808 is accepted after
  // "-" and refused without it.
  constexpr uint64_t kMost = uint64_t{1} << 63;  // the magnitude of the most negative value
  if (magnitude > (negative ? kMost : kMost - 1)) return std::nullopt;
  // The negation is done unsigned, because 2^63 has no positive int64_t to negate; 0 - 2^63 wraps
  // to 2^63, and the cast reads that as the minimum.
  const int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

}  // namespace

std::u16string TrimLeft(std::u16string_view text) {
  // Text of blanks alone moves b to the end, where substr still gives a valid empty view.
  size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  return std::u16string(text.substr(b));
}

std::u16string TrimRight(std::u16string_view text) {
  size_t e = text.size();
  while (e > 0 && IsBlank(text[e - 1])) --e;
  return std::u16string(text.substr(0, e));
}

// The result points into the caller's text and must not outlive it; Trim is the copying form.
std::u16string_view TrimView(std::u16string_view text) {
  return detail::TrimmedView(text);
}

std::u16string Trim(std::u16string_view text) {
  return std::u16string(TrimView(text));
}

std::optional<int32_t> ParseInt32(std::u16string_view text) {
  auto v = ParseSigned(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (!v) return std::nullopt;
  // Lossless, since ParseSigned has already refused values outside the 32-bit range: "2147483648"
  // gives nullopt, not a wrapped number.
  return static_cast<int32_t>(*v);
}
std::optional<int32_t> ParseInt32(std::string_view bytes) {
  auto v = ParseSigned(bytes, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (!v) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<int64_t> ParseInt64(std::u16string_view text) {
  return ParseSigned(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}
std::optional<int64_t> ParseInt64(std::string_view bytes) {
  return ParseSigned(bytes, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

namespace {
// A plain decimal, [+-]?d{1,9}(.d{1,6})?, as the quotient of two integers a double holds exactly:
// the division rounds it as reading the decimal text would. Anything else: nullopt.
template <class Ch>
std::optional<double> PlainDecimal(std::basic_string_view<Ch> text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == Ch('-');
  if (!text.empty() && (text[0] == Ch('-') || text[0] == Ch('+'))) ++i;
  int64_t whole = 0;
  size_t wholeDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++wholeDigits) whole = whole * 10 + (text[i] - Ch('0'));
  if (wholeDigits == 0 || wholeDigits > 9) return std::nullopt;
  int64_t scale = 1;
  if (i < text.size()) {
    if (text[i] != Ch('.')) return std::nullopt;
    size_t fractionDigits = 0;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
      whole = whole * 10 + (text[i] - Ch('0'));
      scale *= 10;
    }
    if (i != text.size() || fractionDigits == 0 || fractionDigits > 6) return std::nullopt;
  }
  // At most 9 + 6 = 15 digits stay below 2^53, so both operands are exact and the division is the
  // only rounding: "12.5" gives 125 / 10.
  const double value = static_cast<double>(whole) / static_cast<double>(scale);
  // The sign is applied last, so "-0" gives negative zero and "-0.5" keeps the sign its whole part
  // cannot carry.
  return negative ? -value : value;
}

template <class Ch>
std::optional<double> ParseNumberOf(std::basic_string_view<Ch> text) {
  // A nullopt here only means "not of the short form": ".5", "1e3" and longer digit runs go on to
  // the general reader below.
  if (auto plain = PlainDecimal(text)) return plain;
  std::string ascii;
  size_t i = 0;
  // Copies the run of accepted characters to `ascii` and returns its length. The narrowing cast
  // loses nothing, because the predicate passed in accepts ASCII digits alone.
  auto take = [&](auto pred) {
    size_t start = i;
    while (i < text.size() && pred(text[i])) ascii += static_cast<char>(text[i++]);
    return i - start;
  };
  if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-'))) {
    // A plus is checked but not copied, since from_chars accepts only a minus before the number.
    if (text[i] == Ch('-')) ascii += '-';
    ++i;
  }
  size_t intDigits = take(IsDigit<Ch>);
  size_t fracDigits = 0;
  if (i < text.size() && text[i] == Ch('.')) {
    ascii += '.';
    ++i;
    fracDigits = take(IsDigit<Ch>);
    if (intDigits > 0 && fracDigits == 0) return std::nullopt;  // "1." is not a number here
  }
  // Refuses "", "-", "." and "e5", which have no digit before the exponent.
  if (intDigits == 0 && fracDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == Ch('e') || text[i] == Ch('E'))) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-'))) ascii += static_cast<char>(text[i++]);
    // An exponent needs a digit of its own, so "1e" and "1e+" are refused rather than read as 1.
    if (take(IsDigit<Ch>) == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  // from_chars is locale-independent, unlike strtod.
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as (nearly) zero; too large is no number at all, so that a
    // value such as 1e999 never reaches an output as "INF".
    value = std::strtod(ascii.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
  } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
    return std::nullopt;
  }
  return value;
}
}  // namespace

std::optional<double> ParseNumber(std::u16string_view text) {
  return ParseNumberOf(text);
}
std::optional<double> ParseNumber(std::string_view bytes) {
  return ParseNumberOf(bytes);
}

int32_t ReadIntDef(std::u16string_view text, int32_t def) {
  // Empty, blank-padded and out-of-range text all give `def`; a caller cannot tell them from a
  // text that holds `def`.
  return ParseInt32(text).value_or(def);
}

std::u16string IntText(int64_t value) {
  std::string s = std::to_string(value);
  // Widening each char is exact here: to_string of an integer gives only digits and perhaps a
  // minus.
  return std::u16string(s.begin(), s.end());
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
  std::u16string out;
  // An empty `from` would match at `pos` without moving it, and the loop below would not end.
  if (from.empty()) return std::u16string(text);
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::u16string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // Goes on behind the match in the source, so inserted text is not searched again: "aaa" with
    // "aa" to "a" gives "aa".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert) {
  // The last dot counts: "a.b.txt" with "_1" gives "a.b_1.txt". Path separators are not
  // considered, so `name` should be a bare file name.
  size_t dot = name.rfind(u'.');
  std::u16string out(name);
  if (dot == std::u16string_view::npos || dot == 0)
    out += insert;
  else
    out.insert(dot, insert);
  return out;
}

std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = AsciiUpper(c);
  return out;
}

namespace {
template <class Ch>
bool EqualsUpper(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b) {
  // Lengths can be compared first because the fold maps one unit to one unit; the loop also relies
  // on it to index `b`.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}
}  // namespace

bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  return EqualsUpper(a, b);
}
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return EqualsUpper(a, b);
}

}  // namespace tolvik
