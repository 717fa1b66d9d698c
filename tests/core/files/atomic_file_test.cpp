#include "core/files/atomic_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tolvik {
namespace {

size_t Entries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFileWriter, CommitAsNamesTheFileOnlyAtTheEnd) {
  test::TempDir dir;
  test::WriteBytes(dir / "late.txt", "an older and longer file");
  {
    AtomicFileWriter w(dir / "placeholder");
    w.Write("new");
    w.CommitAs(dir / "late.txt");
  }
  EXPECT_EQ(test::ReadBytes(dir / "late.txt"), "new");
  EXPECT_EQ(Entries(dir.path()), 1u);  // neither the placeholder nor a temporary file
}

TEST(AtomicFileWriter, AnUncommittedWriteLeavesTheTargetAlone) {
  test::TempDir dir;
  dir.Write("t.txt", "before");
  {
    AtomicFileWriter w(dir / "t.txt");
    w.Write("half");
  }  // e.g. an error thrown half way through a run
  EXPECT_EQ(dir.Read("t.txt"), "before");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

}  // namespace
}  // namespace tolvik
