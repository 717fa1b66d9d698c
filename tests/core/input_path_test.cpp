/*
 * Checks which kinds of path InputExists accepts under each InputKind, using real entries in a
 * temporary folder.
 */
#include "core/input_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(InputExists, TheRuleSaysWhetherAFolderPasses) {
  test::TempDir dir;
  dir.Write("f.txt", "x");
  std::filesystem::create_directory(dir / "sub");
  // Nothing opens the pipe's other end, so a check that opened it for reading would block.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  // An empty path and a path leading through a regular file must both give false, not throw.
  const std::tuple<std::filesystem::path, bool, bool> cases[] = {
      // path, File, FileOrFolder
      {std::filesystem::path(), false, false},
      {dir / "missing.txt", false, false},
      {dir / "f.txt", true, true},
      {dir / "sub", false, true},
      {dir / "pipe", true, true},  // a pipe is read like a file: the CLI takes <(...) inputs
      {dir / "f.txt" / "below", false, false},
  };
  for (const auto& [path, file, fileOrFolder] : cases) {
    EXPECT_EQ(InputExists(path, InputKind::File), file) << path;
    EXPECT_EQ(InputExists(path, InputKind::FileOrFolder), fileOrFolder) << path;
  }
}

}  // namespace
}  // namespace tolvik
