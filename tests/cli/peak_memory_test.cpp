// Peak memory of commands that need only the start of their input.

#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

// The selection test reads four characters of the first line; a 64 MB claim file costs no more memory
// than a small one (it used to hold the whole file three times over, bytes, text and lines).
TEST(PeakMemory, ClaimKindReadsTheFirstLineOnly) {
  test::TempDir dir;
  const std::string head = "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\n";
  auto small = dir.Write("small.UKE", head);
  const auto large = dir / "large.UKE";
  {
    std::string bytes = head;
    while (bytes.size() < (64u << 20)) bytes += "RE,1,1112,202604,YAMADA,1,3010101,,,,,,,42,,,,,,,,,,\r\n";
    test::WriteBytes(large, bytes);
  }  // freed, so that the forked command does not start with it
  auto smallRun =
      test::RunCliForPeakMemory(TOLVIK_CLI_PATH, {"claim-kind", small.string(), "--out", dir.path().string()});
  auto largeRun =
      test::RunCliForPeakMemory(TOLVIK_CLI_PATH, {"claim-kind", large.string(), "--out", dir.path().string()});
  EXPECT_EQ(smallRun.status, 0);
  EXPECT_EQ(largeRun.status, 0);
  EXPECT_LT(largeRun.peakKb - smallRun.peakKb, 16 * 1024)
      << smallRun.peakKb << " KB for the small file, " << largeRun.peakKb << " KB for 64 MB";
}

}  // namespace
}  // namespace tolvik
