#include "core/files/atomic_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/files/error.h"
#include "core/files/temporary_files.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The temporary name adds to the output's name; it must still fit however long that is, so that every
// name the file system takes can be written (and one it does not take is refused with its reason).
TEST(AtomicFileWriter, EveryNameTheFileSystemTakesIsWritable) {
  test::TempDir dir;
  // The limit counts bytes on Linux and UTF-16 units on Windows: ASCII counts alike on both.
  const std::u16string longest(kFileNameLimit, u'x');
  std::vector<std::u16string> names = {longest.substr(0, 246), longest};
#ifndef _WIN32
  // 255 bytes of UTF-8, whose temporary name is cut at a character's edge. (Under wine a Windows name
  // is stored in UTF-8 on the Linux disk, where these units would not fit.)
  names.push_back(std::u16string(83, u'\u3042') + u"_1.UKE");
#endif
  for (const std::u16string& name : names) {
    const std::filesystem::path file = dir / ToPath(name);
    WriteFileAtomically(file, "x");
    EXPECT_EQ(test::ReadBytes(file), "x") << name.size();
    EXPECT_EQ(Entries(dir.path()), 1u);
    std::filesystem::remove(file);
  }
  const std::filesystem::path tooLong = dir / ToPath(longest + u"x");
  try {
    WriteFileAtomically(tooLong, "x");
    ADD_FAILURE() << "a name longer than the file system takes was written";
  } catch (const Error& e) {
    EXPECT_EQ(e.text(), u"ファイルを作成できません：" + FromPath(tooLong) + u"（名前が長すぎます）");
  }
  EXPECT_EQ(Entries(dir.path()), 0u);
}

// As careful editors do: an output written over a file keeps what the user set on that file.
TEST(AtomicFileWriter, AReplacedFileKeepsItsPermissionsOwnerAndGroup) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "out.csv";
  test::WriteBytes(file, "old");
#ifdef _WIN32
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  WriteFileAtomically(file, "new");
  EXPECT_EQ(test::ReadBytes(file), "new");
  EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
#else
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const bool root = ::geteuid() == 0;  // only root may give a file to another user
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
  }
  WriteFileAtomically(file, "new");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(test::ReadBytes(file), "new");
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
  }
  // A file without a predecessor gets what any new file of the user gets.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  WriteFileAtomically(dir / "new.csv", "x");
  ASSERT_EQ(::stat((dir / "new.csv").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0666u & ~mask);
  EXPECT_EQ(after.st_uid, ::geteuid());
#endif
}

}  // namespace
}  // namespace tolvik
