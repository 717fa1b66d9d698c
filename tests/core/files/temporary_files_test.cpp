// What is left behind when a run does not end normally: nothing after a signal, and whatever an
// earlier run left only until a later run writes into that folder (or the desktop program starts);
// and nothing but such leftovers is ever removed.

#include "core/files/temporary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>

#include "core/files/atomic_file.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tolvik {
namespace {

// A file's name in UTF-8 (on Windows a Japanese name has no narrow form).
std::string Name(const std::filesystem::path& file) {
  return ToUtf8(FromPath(file.filename()));
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(Name(e.path()));
  std::sort(names.begin(), names.end());
  return names;
}

// Makes `file` look last written an hour ago, also while a writer holds it (on Windows the writer's
// handle shares no deletion, but the time is no data: a handle for attributes alone opens).
void Backdate(const std::filesystem::path& file) {
#ifdef _WIN32
  HANDLE handle =
      ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= 3600ull * 10'000'000;
  const FILETIME hourAgo{t.LowPart, t.HighPart};
  EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &hourAgo));
  ::CloseHandle(handle);
#else
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
#endif
}

// A file as a run ended by a hard kill leaves it: a temporary name, and last written a while ago.
std::filesystem::path Abandoned(const std::filesystem::path& target, uint32_t unique) {
  std::filesystem::path file = TemporaryNameFor(target, unique);
  test::WriteBytes(file, "x");
  Backdate(file);
  return file;
}

TEST(TemporaryFiles, TheHiddenNameCarriesTheTargetsNameAndFitsTheNameLimit) {
  const std::filesystem::path folder = "out";
  const std::filesystem::path name = TemporaryNameFor(folder / "a.csv", 7);
  EXPECT_EQ(name.parent_path(), folder);
  EXPECT_EQ(name.filename().string().rfind(".a.csv.tolvik-00000007", 0), 0u) << name;
  EXPECT_EQ(name.filename().string().size(), 6 + 8 + 16u);
  EXPECT_TRUE(IsTemporaryName(name));
  EXPECT_NE(TemporaryNameFor(folder / "a.csv", 8), name);
#ifdef _WIN32
  using Native = std::wstring;
  const Native longName = Native(250, L'\u3042') + L"_1.UKE";  // 256 units of the limit's 255
  const size_t kept = 230;                                     // a whole character: no pair is cut
#else
  using Native = std::string;
  const Native longName = ToUtf8(std::u16string(83, u'\u3042')) + "_1.UKE";  // 255 bytes
  const size_t kept = 228;  // 76 characters of 3 bytes: the 230th byte would cut the 77th
#endif
  const Native temp = TemporaryNameFor(folder / longName, 1).filename().native();
  EXPECT_LE(temp.size(), kFileNameLimit);
  EXPECT_EQ(temp.substr(1, kept), longName.substr(0, kept));
  EXPECT_EQ(temp[kept + 1], '.');
  EXPECT_TRUE(IsTemporaryName(folder / temp));
}

// Only a name with the program's check digits, of a file that no writer holds, is the program's to
// remove: a user's file that merely looks alike, or a run still writing, is never touched.
TEST(TemporaryFiles, TheSweepRemovesOnlyItsOwnFilesThatNoWriterHolds) {
  test::TempDir dir;
  AtomicFileWriter writing(dir / "held.csv");  // a run writing now, in this process or any other
  writing.Write("x");
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) Backdate(e.path());  // its temporary file
  const std::vector<std::string> users = {".notes.tolvik-2024-05",
                                          ToUtf8(u".予定表.xlsx.tolvik-31999-2"),
                                          ".a.csv.tolvik-2147483645-0",
                                          ".a.csv.tolvik-0000000100000000",
                                          "a.csv",
                                          ".hidden"};
  for (const std::string& name : users) {
    const std::filesystem::path file = dir / ToPath(FromUtf8(name));
    test::WriteBytes(file, "mine");
    Backdate(file);
  }
  std::filesystem::create_directory(TemporaryNameFor(dir / "b", 3));  // a folder is never touched
  std::vector<std::string> stale = {Name(Abandoned(dir / "a.csv", 1)),
                                    Name(Abandoned(dir / ToPath(u"(50712提出_社保)RECEIPTC.uke"), 2))};
  const std::vector<std::string> before = Entries(dir.path());

  std::vector<std::string> removed;
  for (const auto& file : RemoveStaleTemporaryFiles(dir.path())) removed.push_back(Name(file));
  std::sort(removed.begin(), removed.end());
  std::sort(stale.begin(), stale.end());
  EXPECT_EQ(removed, stale);
  std::vector<std::string> kept;
  std::set_difference(before.begin(), before.end(), stale.begin(), stale.end(), std::back_inserter(kept));
  EXPECT_EQ(Entries(dir.path()), kept);
  EXPECT_EQ(kept.size(), users.size() + 2) << "the users' files, the folder and the held file";
  writing.Commit();
  EXPECT_EQ(dir.Read("held.csv"), "x");
}

// A run killed hard leaves its temporary file in whatever folder it wrote to (--out, the Downloads
// folder, the FF1 folder): the next writer there clears it.
TEST(TemporaryFiles, TheFirstWriterInAFolderRemovesWhatAnEndedRunLeftThere) {
  test::TempDir dir;
  const std::filesystem::path leftover = Abandoned(dir / "202405_carte.csv", 9);
  dir.Write(".notes.tolvik-2024-05", "mine");
  Cp932LineWriter out(dir / "out.csv");
  out.RawLine("a");
  EXPECT_FALSE(std::filesystem::exists(leftover));
  out.Commit();
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{".notes.tolvik-2024-05", "out.csv"}));
}

#ifdef _WIN32
TEST(TemporaryFiles, SignalsEndARunWithoutLeavingItsTemporaryFile) {
  GTEST_SKIP() << "the signal cases fork and use POSIX signals and file-size limits; "
                  "on Windows a later run's sweep (below) is what clears a run that was ended";
}
#else
// Each case runs in a child process that the signal ends; the folder is the parent's, so the
// parent sees what the child left.
class SignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalTest, ASignalRemovesTheOpenTemporaryFileAndStillEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "fast");
  test::TempDir dir;
  dir.Write("out.csv", "old");
  const int signalNumber = GetParam();
  EXPECT_EXIT(
      {
        InstallTemporaryFileCleanup();
        AtomicFileWriter writer(dir / "out.csv");
        writer.Write(std::string(3 << 20, 'x'));  // past the buffer: data on the disk
        if (Entries(dir.path()).size() != 2) std::_Exit(3);
        std::raise(signalNumber);
        std::_Exit(4);
      },
      ::testing::KilledBySignal(signalNumber), "");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(dir.Read("out.csv"), "old");
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(TemporaryFiles, ASignalTheRunWasStartedToIgnoreStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "fast");
  test::TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);  // as nohup starts a batch run
        InstallTemporaryFileCleanup();
        AtomicFileWriter writer(dir / "out.csv");
        std::raise(SIGHUP);
        writer.Write("done");
        writer.Commit();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir.Read("out.csv"), "done");
}

TEST(TemporaryFiles, AWriteBeyondTheFileSizeLimitFailsWithItsReason) {
  GTEST_FLAG_SET(death_test_style, "fast");
  test::TempDir dir;
  dir.Write("out.csv", "old");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        InstallTemporaryFileCleanup();
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1 << 20;
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
          WriteFileAtomically(dir / "out.csv", std::string(3 << 20, 'x'));
        } catch (const Error& e) {
          const std::u16string expected =
              u"ファイルに書き込めません：" + FromPath(dir / "out.csv") + u"（ファイルが大きすぎます）";
          std::_Exit(e.text() == expected ? 0 : 5);
        }
        std::_Exit(6);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(dir.Read("out.csv"), "old");
}

// A second PC writing to a shared folder, or a run in another container, has a process id that means
// nothing here: what keeps its file is the lock it holds. The sweep runs in a process namespace of
// its own, where the writer's id names no process.
TEST(TemporaryFiles, AFileHeldByAWriterOfAnotherProcessNamespaceStays) {
  test::TempDir dir;
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    AtomicFileWriter out(dir / "out.csv");
    out.Write("written while another namespace sweeps");
    char c = 1;
    if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) std::_Exit(3);
    out.Commit();
    std::_Exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const pid_t sweeper = ::fork();
  if (sweeper == 0) {
    if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) std::_Exit(77);
    const pid_t inside = ::fork();  // the first process of the new namespace
    if (inside == 0) std::_Exit(static_cast<int>(RemoveStaleTemporaryFiles(dir.path()).size()));
    int status = 0;
    ::waitpid(inside, &status, 0);
    std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
  }
  int swept = 0;
  ::waitpid(sweeper, &swept, 0);
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int written = 0;
  ::waitpid(writer, &written, 0);
  if (WIFEXITED(swept) && WEXITSTATUS(swept) == 77) GTEST_SKIP() << "no process namespace can be made here";
  EXPECT_TRUE(WIFEXITED(swept) && WEXITSTATUS(swept) == 0) << "files removed: " << WEXITSTATUS(swept);
  EXPECT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0);
  EXPECT_EQ(dir.Read("out.csv"), "written while another namespace sweeps");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.csv"});
}
#endif

}  // namespace
}  // namespace tolvik
