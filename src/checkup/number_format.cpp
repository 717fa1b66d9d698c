#include "checkup/number_format.h"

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

}  // namespace

std::u16string FormatOneDecimal(double value) {
  std::string text = ShortestFixed(std::fabs(value));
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
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += digits.substr(0, digits.size() - 1);
  out += '.';
  out += digits.back();
  return Widen(out);
}

std::u16string TruncText(double value) {
  double t = std::trunc(value);
  if (std::fabs(t) < 9.0e18) return Widen(std::to_string(static_cast<long long>(t)));
  return Widen(ShortestFixed(t));
}

}  // namespace tolvik::checkup
