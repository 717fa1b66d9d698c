/*
 * Pins down when HasLine finds content: each table case is written to a fresh temporary folder,
 * and a path that cannot be opened must throw instead of giving false.
 */
#include "replace/file_check.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/temp_dir.h"

namespace tolvik::replace {
namespace {

using test::TempDir;

TEST(HasLine, AnythingAfterTheByteOrderMarkIsALine) {
  // The FF FE literal ends before "a" because a hex escape takes in all the hex digits after it.
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {"\xEF\xBB\xBF", false},
      {"\xFF\xFE", false},
      {"\xFE\xFF", false},
      {"\r\n", true},
      {"\xEF\xBB\xBF\n", true},
      {"\xFF\xFE"
       "a",
       true},
      {"1", true},
      {"\xEF\xBB", true},  // not a whole mark: CP932 bytes
  };
  for (const auto& [bytes, expected] : cases) {
    TempDir dir;
    EXPECT_EQ(HasLine(dir.Write("f.txt", bytes)), expected) << testing::PrintToString(bytes);
  }
}

TEST(HasLine, AFileThatCannotBeOpenedIsAnError) {
  TempDir dir;
  EXPECT_THROW(HasLine(dir / "none.txt"), Error);
  std::filesystem::create_directories(dir / "folder");
  EXPECT_THROW(HasLine(dir / "folder"), Error);
}

}  // namespace
}  // namespace tolvik::replace
