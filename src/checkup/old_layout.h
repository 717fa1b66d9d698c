#pragma once
// Converter 2 for FF files before 202606: source fields by position, 89 output columns.

#include <array>
#include <filesystem>
#include <span>

#include "core/run/run_account.h"

namespace tolvik::checkup {

inline constexpr int kOldEmptyColumn = 99;  // the "（空列）" column, always empty

// The source field of every output column of the old layout (the table's name is the system's own).
inline constexpr std::array<int, 89> OLD_COLUMN_ORDER = {
    0,  1,  3,  5,  6,  7,  31, 32, 22,  37, 52, 11, 12, 29, 30,  36, 99, 8,  9,  10, 13, 14, 18,
    16, 15, 17, 19, 20, 21, 23, 24, 25,  26, 27, 28, 33, 34, 35,  38, 39, 40, 41, 42, 43, 44, 45,
    46, 47, 48, 49, 50, 51, 53, 54, 138, 55, 59, 57, 56, 58, 60,  61, 62, 63, 64, 65, 66, 67, 68,
    69, 73, 71, 70, 72, 74, 75, 76, 77,  78, 79, 80, 81, 82, 140, 83, 87, 85, 84, 86,
};

// The header line of the old layout: "[k] name" for every column, joined by ",".
extern const char16_t kOldHeader[];

// Streams the FF file into the linkage CSV, every value through the old-layout check of its field.
// Returns the run's account: the lines written after the header and the values the checks emptied.
RunAccount ConvertTSVtoCSV_Reorder(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                                   std::span<const int> columnOrder);

}  // namespace tolvik::checkup
