/*
 * Puts a file, a subfolder and, outside Windows, a pipe into one temporary folder, then asks
 * InputExists about each path under both kinds, so that one table row fixes both answers.
 */
#include "core/files/input_path.h"

#include <gtest/gtest.h>

#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(InputExists, TheRuleSaysWhetherAFolderPasses) {
  test::TempDir dir;
  dir.Write("f.txt", "x");
  std::filesystem::create_directory(dir / "sub");
  // The empty path and a path below a regular file must give a plain false: an exception would
  // fail the test.
  std::vector<std::tuple<std::filesystem::path, bool, bool>> cases = {
      // path, File, FileOrFolder
      {std::filesystem::path(), false, false},
      {dir / "missing.txt", false, false},
      {dir / "f.txt", true, true},
      {dir / "sub", false, true},
      {dir / "f.txt" / "below", false, false},
  };
#ifndef _WIN32
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  cases.emplace_back(dir / "pipe", true, true);  // a pipe is read like a file: the CLI takes <(...) inputs
#endif
  for (const auto& [path, file, fileOrFolder] : cases) {
    EXPECT_EQ(InputExists(path, InputKind::File), file) << path;
    EXPECT_EQ(InputExists(path, InputKind::FileOrFolder), fileOrFolder) << path;
  }
}

}  // namespace
}  // namespace tolvik
