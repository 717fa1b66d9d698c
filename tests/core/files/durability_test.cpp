// A completed output must survive a power loss right after the run: its data reaches the disk before
// the rename makes it the output, and the rename itself is made durable. The test watches the calls
// the writer makes by standing in for fsync and rename in this test program (the dynamic linker
// prefers the executable's definitions) and handing each call on to the C library.

#include <gtest/gtest.h>

#include "core/files/atomic_file.h"
#include "core/files/cp932_line_writer.h"
#include "support/temp_dir.h"

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
bool gWatching = false;
std::vector<std::string> gCalls;

std::string PathOf(int fd) {
  char link[4096];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
  return n < 0 ? "?" : std::string(link, static_cast<size_t>(n));
}
}  // namespace

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (gWatching) gCalls.push_back("fsync " + PathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (gWatching) gCalls.push_back(std::string("rename ") + from + " " + to);
  return real(from, to);
}
#endif

namespace tolvik {
namespace {

TEST(Durability, TheDataIsOnTheDiskBeforeTheRenameAndTheFolderAfterIt) {
#ifndef __linux__
  GTEST_SKIP() << "FlushFileBuffers and the write-through rename are not observable from inside the process here";
#else
  test::TempDir dir;
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  dir.Write("out.csv", "old");
  gCalls.clear();
  gWatching = true;
  std::string temp;
  {
    AtomicFileWriter writer(dir / "out.csv");
    writer.Write("new data");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "out.csv") temp = std::filesystem::canonical(e.path()).string();
    writer.Commit();
  }
  gWatching = false;
  ASSERT_FALSE(temp.empty());
  const std::vector<std::string> expected = {
      "fsync " + temp,
      "rename " + (dir / std::filesystem::path(temp).filename()).string() + " " + (dir / "out.csv").string(),
      "fsync " + folder,
  };
  EXPECT_EQ(gCalls, expected);
  EXPECT_EQ(dir.Read("out.csv"), "new data");
#endif
}

// An intermediate that the run reads back and deletes need not survive a power loss: it is neither
// flushed to the disk nor renamed, and it goes with its writer.
TEST(Durability, AnIntermediateIsReadableButNeitherFlushedNorRenamed) {
#ifndef __linux__
  GTEST_SKIP() << "FlushFileBuffers is not observable from inside the process here";
#else
  test::TempDir dir;
  gCalls.clear();
  gWatching = true;
  std::filesystem::path merged;
  {
    Cp932LineWriter out(dir / "G_FF1_all.txt");
    out.RawLine("merged");
    merged = out.FinishIntermediate();
    EXPECT_EQ(test::ReadBytes(merged), "merged\r\n");
    EXPECT_EQ(merged.parent_path(), dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / "G_FF1_all.txt"));
  }
  gWatching = false;
  EXPECT_EQ(gCalls, std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(merged));
#endif
}

}  // namespace
}  // namespace tolvik
