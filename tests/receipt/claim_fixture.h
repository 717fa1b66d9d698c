#pragma once
// Claim files built from bytes for the tests of every tool that reads them (the receipt tools, the
// claim-file replacement, the windows): records are written as CP932 bytes so that extension codes,
// invalid bytes, quotes and blanks can be put exactly where a test wants them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/workspace.h"
#include "core/text/utf.h"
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
  if (count > 4) f[4] = Sjis(u"山田\u3000太郎");
  if (count > 13) f[13] = chart;
  return f;
}

// An RE record with the receipt number, the name and the chart number `chart` in field 13, and
// `rest` (further fields, each led by its comma) after it.
inline std::string ReRecord(std::string_view number, std::string_view name, std::string_view chart,
                            std::string_view rest = "") {
  std::string line = "RE,";
  line.append(number).append(",1112,50701,").append(name).append(",1,3010101,,,,,,,").append(chart).append(rest);
  return line;
}

// A small whole claim file: an IR record of payer kind `kind` ('1' 社保, '2' 国保), claim month 50712,
// clinic 1234567 ＡＢＣ医院, followed by an RE record whose chart number is `chart`, an HO and an SJ
// record.
inline std::string ClaimFile(char kind, const std::string& chart = "123-01") {
  return std::string("IR,") + kind + ",13,1,1234567,00," + Sjis(u"ＡＢＣ医院") + ",50712,00,0312345678\r\n" +
         "RE,7,1112,50712," + Sjis(u"山田\u3000太郎") + ",1,19700101,,,,,,," + chart + ",,\r\n" +
         "HO,06131234,12,3456,1,220\r\n" + "SJ," + Sjis(u"症状詳記") + "\r\n";
}

// Inputs go to in/, outputs to out/ (the program folder), settings to out/user.ini.
struct ClaimFolder {
  tolvik::test::TempDir dir;
  Workspace ws;
  ClaimFolder() : ws(Workspace::InFolder(dir / "out")) { std::filesystem::create_directories(dir / "out"); }
  std::filesystem::path Input(const std::string& name, const std::string& bytes) const {
    return dir.Write(std::filesystem::path("in") / name, bytes);
  }
  std::string Output(const std::u16string& name) const { return tolvik::test::ReadBytes(ws.outputDir / ToPath(name)); }
  // Names of the files in out/ (the settings file aside).
  std::vector<std::u16string> Outputs() const {
    std::vector<std::u16string> names;
    for (const auto& e : std::filesystem::directory_iterator(ws.outputDir))
      if (e.path().filename() != "user.ini") names.push_back(FromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace tolvik::receipt::test
