#pragma once
// The command-line programs' memory check: a command run on a small input and on a large one (about
// 64 MB, made on disk piece by piece) may hold at its peak no more than a bounded amount more for the
// large one. Only the default build runs it (ctest label "memory"): a sanitizer's own bookkeeping
// and wine's working set would measure themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "support/run_cli.h"

namespace tolvik::test {

inline constexpr size_t kLargeInputBytes = 64u << 20;

// Writes `head`, then line(0), line(1), ... until the file holds kLargeInputBytes, and returns the
// number of lines. The test's own process never holds the large file: a forked command's peak
// counts the memory it started with.
size_t WriteLargeInput(const std::filesystem::path& file, std::string_view head,
                       const std::function<std::string(size_t)>& line);

// Whether the run on the large input held less than 16 MB more at its peak than the run on the
// small one (a streamed command holds neither input); the message gives both peaks.
::testing::AssertionResult PeakStaysFlat(const CliResult& small, const CliResult& large);

}  // namespace tolvik::test
