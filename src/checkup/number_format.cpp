#include "checkup/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tolvik::checkup {

namespace {

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Shortest fixed-notation text that reads back as `value`.
std::string ShortestFixed(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// "%3.1f" of the number whose shortest decimal text, without its sign, is `text`.
std::u16string OneDecimalOfText(const std::string& text, bool negative) {
  size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  // Digits of the value times ten, then rounded on the next digit.
  std::string digits = whole + (fraction.empty() ? '0' : fraction[0]);
  if (fraction.size() > 1 && fraction[1] >= '5') {
    size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
      } else {
        ++digits[i];
        break;
      }
    }
  }
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !zero) ? "-" : "";
  out += digits.substr(0, digits.size() - 1);
  out += '.';
  out += digits.back();
  return Widen(out);
}

// The shortest decimal text of the number a plain decimal text reads as (ASCII digits, 9 at most
// before the point, 6 at most after it, a sign aside): the text itself without leading zeros before
// the point and trailing ones after it, as a decimal of fewer than 16 digits reads back from its
// double. Empty for any other text.
template <class Ch>
std::string ShortestOfPlain(std::basic_string_view<Ch> t) {
  if (!t.empty() && (t[0] == Ch('+') || t[0] == Ch('-'))) t.remove_prefix(1);
  const size_t dot = t.find(Ch('.'));
  const size_t whole = dot == t.npos ? t.size() : dot;
  const size_t fraction = dot == t.npos ? 0 : t.size() - dot - 1;
  if (whole == 0 || whole > 9 || fraction > 6 || (dot != t.npos && fraction == 0)) return {};
  std::string text;
  for (size_t k = 0; k < t.size(); ++k) {
    if (k == dot) {
      text.push_back('.');
      continue;
    }
    if (t[k] < Ch('0') || t[k] > Ch('9')) return {};
    if (k + 1 < whole && text.empty() && t[k] == Ch('0')) continue;  // a leading zero
    text.push_back(static_cast<char>(t[k]));
  }
  if (dot != t.npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

template <class Ch>
std::u16string FormatOneDecimalOf(double value, std::basic_string_view<Ch> asRead) {
  const std::string text = ShortestOfPlain(asRead);
  if (text.empty()) return FormatOneDecimal(value);
  return OneDecimalOfText(text, value < 0);
}

}  // namespace

std::u16string FormatOneDecimal(double value) {
  return OneDecimalOfText(ShortestFixed(std::fabs(value)), value < 0);
}

std::u16string FormatOneDecimal(double value, std::string_view asRead) {
  return FormatOneDecimalOf(value, asRead);
}

std::u16string FormatOneDecimal(double value, std::u16string_view asRead) {
  return FormatOneDecimalOf(value, asRead);
}

std::u16string TruncText(double value) {
  double t = std::trunc(value);
  if (std::fabs(t) < 9.0e18) return Widen(std::to_string(static_cast<long long>(t)));
  return Widen(ShortestFixed(t));
}

}  // namespace tolvik::checkup
