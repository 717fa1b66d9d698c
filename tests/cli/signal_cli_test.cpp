// A run ended by Ctrl-C or kill in the middle of its output leaves nothing in the output folder: the
// input is a pipe that the test holds open, so the run is caught while it writes.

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

#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace tolvik {
namespace {

size_t EntryCount(const std::filesystem::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

class CliSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(CliSignalTest, TheRunEndsByTheSignalAndItsTemporaryFileIsGone) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  const std::string input = (dir / "shaho.UKE").string();
  ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);

  pid_t pid = ::fork();
  if (pid == 0) {
    int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    const std::string out = (dir / "out").string();
    ::execl(TOLVIK_CLI_PATH, TOLVIK_CLI_PATH, "remove-branch", "--mode", "0", "--out", out.c_str(), input.c_str(), "",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int pipe = ::open(input.c_str(), O_WRONLY);  // blocks until the run opens its input
  ASSERT_GE(pipe, 0);
  // More than the reader takes in at once, so that lines reach the output, which is created with its
  // first line.
  std::string records = "IR,1,13,1,0123456,,KAVEL,50712,00\r\n";
  while (records.size() < (6 << 20)) records += "RE,1,1112,50712,A,1,,,,,,,0012-3,,\r\n";
  ASSERT_EQ(::write(pipe, records.data(), records.size()), static_cast<ssize_t>(records.size()));
  // The run now waits for more input with its output open.
  for (int i = 0; i < 500 && EntryCount(dir / "out") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(EntryCount(dir / "out"), 1u) << "no temporary output while the run writes";

  ::kill(pid, GetParam());
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipe);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "status " << status;
  EXPECT_EQ(EntryCount(dir / "out"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, CliSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
}  // namespace tolvik

#endif
