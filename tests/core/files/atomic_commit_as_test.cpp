/*
 * Checks that a writer begun under one name and committed under another replaces the file there
 * and leaves nothing else behind.
 */
#include <gtest/gtest.h>

#include "core/files/atomic_file.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(AtomicFileWriter, CommitAsNamesTheFileOnlyAtTheEnd) {
  test::TempDir dir;
  // Longer than "new", so any bytes left over would show.
  test::WriteBytes(dir / "late.txt", "an older and longer file");
  {
    AtomicFileWriter w(dir / "placeholder");
    w.Write("new");
    w.CommitAs(dir / "late.txt");
  }
  EXPECT_EQ(test::ReadBytes(dir / "late.txt"), "new");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // neither the placeholder nor a temporary file
}

}  // namespace
}  // namespace tolvik
