// The streaming readers size their first read by the file: a small file costs no megabyte buffer
// (the fuzz targets read thousands of small files a second).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/files/text_file.h"
#include "support/temp_dir.h"

namespace {
std::atomic<size_t> largestAllocation{0};
}  // namespace

// Every allocation of this test program passes here, so that a test can see the largest one.
void* operator new(size_t size) {
  size_t seen = largestAllocation.load();
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC takes the replaced pair for a mismatch of new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace tolvik {
namespace {

TEST(StreamingReaders, ASmallFileNeedsNoLargeBuffer) {
  test::TempDir dir;
  auto file = dir.Write("small.txt", "IR,1\r\nRE,2\r\n");
  largestAllocation = 0;
  {
    TextLineReader reader(file);
    std::string_view line;
    size_t lines = 0;
    while (reader.NextBytes(line)) ++lines;
    EXPECT_EQ(lines, 2u);
  }
  {
    Cp932LineReader reader(file);
    std::string_view raw;
    size_t lines = 0;
    while (reader.Next(raw)) ++lines;
    EXPECT_EQ(lines, 2u);
  }
  EXPECT_LT(largestAllocation.load(), size_t{64} << 10);
}

}  // namespace
}  // namespace tolvik
