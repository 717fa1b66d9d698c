#pragma once
// Claim files built from bytes for the receipt tests: records are written as CP932 bytes so that
// extension codes, invalid bytes, quotes and blanks can be put exactly where a test wants them.

#include <filesystem>
#include <string>
#include <vector>

#include "core/run/workspace.h"
#include "support/temp_dir.h"

namespace tolvik::receipt::test {

using tolvik::test::Sjis;  // with it a claim test needs no more than `using namespace test;`

// Joins fields with commas and nothing else (no quoting).
inline std::string Rec(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line;
}

// Each line followed by CR LF.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// An RE record of `count` fields: receipt number `number`, name in field 4, chart number in field 13.
inline std::vector<std::string> ReFields(size_t count, const std::string& number, const std::string& chart) {
  std::vector<std::string> f(count);
  f[0] = "RE";
  f[1] = number;
  if (count > 2) f[2] = "1112";
  if (count > 3) f[3] = "50712";
  if (count > 4) f[4] = tolvik::test::Sjis(u"山田\u3000太郎");
  if (count > 13) f[13] = chart;
  return f;
}

// Inputs go to in/, outputs to out/ (the program folder), settings to out/user.ini.
struct ClaimFolder {
  tolvik::test::TempDir dir;
  Workspace ws;
  ClaimFolder() : ws(Workspace::InFolder(dir / "out")) { std::filesystem::create_directories(dir / "out"); }
  std::filesystem::path Input(const std::string& name, const std::string& bytes) const {
    return dir.Write(std::filesystem::path("in") / name, bytes);
  }
  std::string Output(const std::u16string& name) const;
  // Names of the files in out/ (the settings file aside).
  std::vector<std::u16string> Outputs() const;
};

}  // namespace tolvik::receipt::test
