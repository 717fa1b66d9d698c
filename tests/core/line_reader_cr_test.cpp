/*
 * Checks how LineReader cuts lines when CRs stand in odd places.
 */
#include <gtest/gtest.h>

#include "core/text_file.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(LineReader, CrBeforeLfEndsTheLineAndEveryOtherCrIsDropped) {
  test::TempDir dir;
  // The stray CR in "b\rc" joins the text to "bc", and the last line counts without any LF.
  auto file = dir.Write("cr.txt", "a\r\nb\rc\nd\r\r\n\r\n\rx\r\ne\r");
  LineReader reader(file);
  std::vector<std::string> lines;
  std::string raw;
  while (reader.Next(raw)) lines.push_back(raw);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "bc", "d", "", "x", "e"}));
}

}  // namespace
}  // namespace tolvik
