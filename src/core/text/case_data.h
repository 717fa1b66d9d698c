#pragma once
// Unicode's simple (one-to-one) case mappings as runs of code points, kept as data (case_data.cpp,
// written by tools/tablegen from ICU) so that the program needs no Unicode library.

#include <cstdint>
#include <span>

namespace tolvik::case_data {

// Every `step`-th code point from `first` to `last` maps to itself plus `delta`; the code points
// between them (step 2) map to themselves.
struct CaseRun {
  char32_t first;
  char32_t last;
  int32_t delta;
  uint8_t step;
};

// Sorted by `first`, no two runs overlapping.
std::span<const CaseRun> UpperRuns();
std::span<const CaseRun> LowerRuns();

}  // namespace tolvik::case_data
