#pragma once
// FF lines for the checkup tests, built from CP932 bytes.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace tolvik::checkup::test {

// With these a checkup test needs no more than `using namespace test;`.
using tolvik::test::Sjis;
using tolvik::test::TempDir;

// `count` TAB-separated fields, empty except those in `values` (CP932 bytes by field index).
inline std::string FfLine(size_t count, const std::map<size_t, std::string>& values) {
  std::string line;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) line += '\t';
    auto hit = values.find(i);
    if (hit != values.end()) line += hit->second;
  }
  return line;
}

inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

inline std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// The lines of a CR LF file (every line must end with CR LF).
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t at = bytes.find("\r\n", start);
    if (at == std::string::npos) {
      out.push_back("<no CR LF>" + bytes.substr(start));
      break;
    }
    out.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  return out;
}

}  // namespace tolvik::checkup::test
