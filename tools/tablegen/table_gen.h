#pragma once
// Writes the core's conversion data from ICU on the build machine: the text of
// src/core/text/cp932_data.cpp and src/core/text/case_data.cpp. Run by hand through scripts/gen_tables; the
// tables test regenerates both and compares them with the files kept in the source tree.

#include <string>

namespace tolvik::tablegen {

std::string Cp932DataSource();
std::string CaseDataSource();

// The file names under src/core that the two texts are kept in.
inline constexpr const char* kCp932DataFile = "cp932_data.cpp";
inline constexpr const char* kCaseDataFile = "case_data.cpp";

}  // namespace tolvik::tablegen
