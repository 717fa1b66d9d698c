// A run ended by Ctrl-C or kill in the middle of its output leaves nothing in the output folder, and
// what a run killed hard could not remove goes with the next run that writes there. The runs are caught
// while they write by an input that the test holds open: a pipe that it writes when it wants.

#include <gtest/gtest.h>

#ifdef _WIN32

// Windows has no kill(pid, signal): another process is ended by TerminateProcess, which no handler
// sees, and the desktop program's next start sweeps what such a run left.
TEST(CliSignalTest, TheRunEndsByTheSignalAndItsTemporaryFileIsGone) {
  GTEST_SKIP() << "Windows cannot send SIGINT, SIGTERM or SIGHUP to another process";
}

#else

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tolvik {
namespace {

size_t EntryCount(const std::filesystem::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// Starts tolvik-cli with `args`, its output and messages thrown away.
pid_t Start(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    std::vector<char*> argv{const_cast<char*>(TOLVIK_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TOLVIK_CLI_PATH, argv.data());
    ::_exit(127);
  }
  return pid;
}

// The exit status of a run that ended by itself, -1 otherwise.
int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tries `done` for up to five seconds, until it succeeds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// remove-branch reading the pipe `input` into `out`, caught with its output begun: more than the reader
// takes in at once is written, so that lines reach the output, which is created with its first line.
// Returns the run and the writing end of the pipe, which the test keeps open.
std::pair<pid_t, int> StartClaimRunThatWaits(const std::filesystem::path& input, const std::filesystem::path& out) {
  EXPECT_EQ(::mkfifo(input.c_str(), 0600), 0);
  pid_t pid = Start({"remove-branch", "--mode", "0", "--out", out.string(), input.string(), ""});
  int pipe = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);  // blocks until the run opens its input
  EXPECT_GE(pipe, 0);
  std::string records = "IR,1,13,1,0123456,,KAVEL,50712,00\r\n";
  while (records.size() < (6 << 20)) records += "RE,1,1112,50712,A,1,,,,,,,0012-3,,\r\n";
  EXPECT_EQ(::write(pipe, records.data(), records.size()), static_cast<ssize_t>(records.size()));
  // The run now waits for more input with its output open.
  EXPECT_TRUE(Eventually([&] { return EntryCount(out) == 1; })) << "no temporary output while the run writes";
  return {pid, pipe};
}

class CliSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(CliSignalTest, TheRunEndsByTheSignalAndItsTemporaryFileIsGone) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  auto [pid, pipe] = StartClaimRunThatWaits(dir / "shaho.UKE", dir / "out");
  ::kill(pid, GetParam());
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipe);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "status " << status;
  EXPECT_EQ(EntryCount(dir / "out"), 0u);
}

// The FF1 run reads its output layout after the merge; a layout CSV that is a pipe holds it there, its
// merged file written.
struct Ff1Folder {
  test::TempDir dir;
  std::filesystem::path ff1 = dir / "FF1";
  std::filesystem::path layout = dir / "layout.csv";
  std::filesystem::path slowLayout = dir / "slow_layout.csv";
  const std::string layoutBytes = test::Sjis(u"ヘッダー名称,コード,ペイロード番号\r\n[3] v,A,1\r\n");
  Ff1Folder() {
    std::string lines;
    for (int id = 0; id < 2000; ++id) lines += "1\t" + std::to_string(id) + "\t202404\tA\t1\tv\t\t\t\t\t\t\t\t\tL\r\n";
    dir.Write("FF1/G_FF1_1.txt", lines);
    dir.Write("layout.csv", layoutBytes);
    EXPECT_EQ(::mkfifo(slowLayout.c_str(), 0600), 0);
  }
  pid_t StartRun(const std::filesystem::path& spec, const std::string& out) const {
    return Start({"ff1", "--month", "202404", "--ff1-dir", ff1.string(), "--spec", spec.string(), "--out",
                  (dir / out).string()});
  }
  // Starts a run and returns it once it waits for its layout after the merge, with the writing end of
  // the layout's pipe: a writer can open a pipe without waiting only once its reader has opened it,
  // and the run's read then waits for what the test writes.
  std::pair<pid_t, int> StartWaitingRun(const std::string& out) const {
    pid_t pid = StartRun(slowLayout, out);
    int pipe = -1;
    EXPECT_TRUE(
        Eventually([&] { return (pipe = ::open(slowLayout.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; }));
    EXPECT_EQ(EntryCount(ff1), 2u) << "the merged file beside the FF1 file";
    return {pid, pipe};
  }
};

TEST_P(CliSignalTest, AnFf1RunEndedAfterItsMergeLeavesNoMergedFile) {
  Ff1Folder f;
  auto [pid, pipe] = f.StartWaitingRun("out");
  ::kill(pid, GetParam());
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipe);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "status " << status;
  EXPECT_EQ(EntryCount(f.ff1), 1u) << "only the FF1 file";
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, CliSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// Two runs on one FF1 folder at once: the second merges, builds and cleans up while the first waits
// between its merge and its build; the first still builds from its own merge.
TEST(CliRunsAtOnce, TwoFf1RunsOnOneFolderNeverShareTheMergedFile) {
  Ff1Folder f;
  auto [first, pipe] = f.StartWaitingRun("first");
  EXPECT_EQ(ExitStatus(f.StartRun(f.layout, "second")), 0);
  ASSERT_EQ(::write(pipe, f.layoutBytes.data(), f.layoutBytes.size()), static_cast<ssize_t>(f.layoutBytes.size()));
  ::close(pipe);
  EXPECT_EQ(ExitStatus(first), 0);
  const std::string csv = f.dir.Read("second/202404_ff1all.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2001);
  EXPECT_EQ(f.dir.Read("first/202404_ff1all.csv"), csv);
  EXPECT_EQ(EntryCount(f.ff1), 1u);
}

// SIGKILL (or a power cut) gives a run no chance to remove its temporary file; the next run that
// writes into that folder does.
TEST(CliRunsAtOnce, WhatARunKilledHardLeftGoesWithTheNextRunInItsFolder) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  auto [pid, pipe] = StartClaimRunThatWaits(dir / "slow.UKE", dir / "out");
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(pipe);
  ASSERT_EQ(EntryCount(dir / "out"), 1u) << "the killed run's temporary file";
  auto input = dir.Write("shaho.UKE", "IR,1,13,1,0123456,,KAVEL,50712,00\r\nRE,1,1112,50712,A,1,,,,,,,0012-3,,\r\n");
  EXPECT_EQ(ExitStatus(Start({"remove-branch", "--mode", "0", "--out", (dir / "out").string(), input.string(), ""})),
            1);
  EXPECT_EQ(EntryCount(dir / "out"), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "(50712提出_社保)RECEIPTC.uke"));
}

}  // namespace
}  // namespace tolvik

#endif
