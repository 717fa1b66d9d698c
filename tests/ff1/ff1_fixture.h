#pragma once
// FF1 lines for the tests: facility, number, year-month, code, sequence, payloads 1 to 9, label.

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tolvik::ff1::test {

// With these an FF1 test needs no more than `using namespace test;`.
using tolvik::test::Sjis;
using tolvik::test::TempDir;

inline std::string Ff1Line(const std::string& id, const std::string& ym, const std::string& code = "A001",
                           const std::vector<std::string>& payloads = {}, const std::string& label = "L") {
  std::string line = "1234567\t" + id + "\t" + ym + "\t" + code + "\t1";
  for (size_t p = 0; p < 9; ++p) line += "\t" + (p < payloads.size() ? payloads[p] : std::string());
  return line + "\t" + label;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace tolvik::ff1::test
