/*
 * Writes a large input to disk a line at a time, and compares the peak memory of two finished runs
 * to show whether it grows with the input.
 */
#include "support/peak_memory.h"

#include <fstream>

namespace tolvik::test {

size_t WriteLargeInput(const std::filesystem::path& file, std::string_view head,
                       const std::function<std::string(size_t)>& line) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << head;
  size_t size = head.size();
  size_t lines = 0;
  // The last line is written whole, so the file can pass the limit by part of a line. The loop
  // ends only if line() gives text.
  for (; size < kLargeInputBytes; ++lines) {
    const std::string next = line(lines);
    out << next;
    size += next.size();
  }
  // Flushing first brings out a late write error, so one check covers every write.
  out.flush();
  if (!out) throw std::runtime_error("cannot write the large input " + file.string());
  return lines;
}

::testing::AssertionResult PeakStaysFlat(const CliResult& small, const CliResult& large) {
  constexpr long kMarginKb = 16 * 1024;
  if (large.peakKb - small.peakKb < kMarginKb) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << small.peakKb << " KB for the small input, " << large.peakKb
                                       << " KB for the large one (" << kLargeInputBytes / (1 << 20) << " MB)";
}

}  // namespace tolvik::test
