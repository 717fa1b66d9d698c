// What is left behind when a run does not end normally: nothing after a signal, and whatever an
// earlier run left only until the desktop program starts again.

#include "core/files/temporary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "core/files/atomic_file.h"
#include "core/files/error.h"
#include "core/files/platform_file.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tolvik {
namespace {

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TemporaryFiles, TheHiddenNameCarriesTheTargetAndTheWritingProcess) {
  std::filesystem::path name = TemporaryNameFor(std::filesystem::path("out") / "a.csv", 7);
  EXPECT_EQ(name,
            std::filesystem::path("out") / (".a.csv.tolvik-" + std::to_string(platform::CurrentProcessId()) + "-7"));
}

#ifdef _WIN32
TEST(TemporaryFiles, SignalsEndARunWithoutLeavingItsTemporaryFile) {
  GTEST_SKIP() << "the signal cases fork and use POSIX signals and file-size limits; "
                  "on Windows the start-up sweep below is what clears a run that was ended";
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
#endif

TEST(TemporaryFiles, OnlyTheFilesOfEndedRunsAreStale) {
  test::TempDir dir;
  // No process has this id: above Linux's highest pid and not a multiple of 4 as Windows' ids are.
  const std::string ended = "2147483645";
  const std::string running = std::to_string(platform::CurrentProcessId());
  const std::pair<std::string, bool> cases[] = {
      {".a.csv.tolvik-" + ended + "-0", true},
      {".(50712).uke.tolvik-" + ended + "-12", true},
      {".a.csv.tolvik-" + running + "-0", false},  // a write in progress
      {"a.csv.tolvik-" + ended + "-0", false},     // not hidden: a file the user named so
      {".a.csv.tolvik-" + ended, false},
      {".a.csv.tolvik-" + ended + "-x", false},
      {".a.csv.tolvik--1", false},
      {".hidden", false},
      {"a.csv", false},
  };
  std::vector<std::string> kept, stale;
  for (const auto& [name, isStale] : cases) {
    dir.Write(name, "x");
    (isStale ? stale : kept).push_back(name);
  }
  std::filesystem::create_directory(dir / (".b.tolvik-" + ended + "-1"));  // a folder is never touched
  kept.push_back(".b.tolvik-" + ended + "-1");
  std::vector<std::string> removed;
  for (const auto& file : RemoveStaleTemporaryFiles(dir.path())) removed.push_back(file.filename().string());
  std::sort(removed.begin(), removed.end());
  std::sort(stale.begin(), stale.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(removed, stale);
  EXPECT_EQ(Entries(dir.path()), kept);
}

}  // namespace
}  // namespace tolvik
