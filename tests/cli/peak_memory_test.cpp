// Peak memory of commands that need only the start of their input.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace tolvik {
namespace {

// The command's peak resident memory in KB, and its exit status.
std::pair<long, int> PeakKb(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, 0);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    std::vector<std::string> storage{TOLVIK_CLI_PATH};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int raw = 0;
  rusage usage{};
  ::wait4(pid, &raw, 0, &usage);
  return {usage.ru_maxrss, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// The selection test reads four characters of the first line; a 64 MB claim file costs no more memory
// than a small one (it used to hold the whole file three times over, bytes, text and lines).
TEST(PeakMemory, ClaimKindReadsTheFirstLineOnly) {
  test::TempDir dir;
  const std::string head = "IR,1,13,1,1234567,,KAVEL,202604,,0312345678\r\n";
  auto small = dir.Write("small.UKE", head);
  const auto large = dir / "large.UKE";
  {
    std::string bytes = head;
    while (bytes.size() < (64u << 20)) bytes += "RE,1,1112,202604,YAMADA,1,3010101,,,,,,,42,,,,,,,,,,\r\n";
    test::WriteBytes(large, bytes);
  }  // freed, so that the forked command does not start with it
  auto [smallKb, smallStatus] = PeakKb({"claim-kind", small.string(), "--out", dir.path().string()});
  auto [largeKb, largeStatus] = PeakKb({"claim-kind", large.string(), "--out", dir.path().string()});
  EXPECT_EQ(smallStatus, 0);
  EXPECT_EQ(largeStatus, 0);
  EXPECT_LT(largeKb - smallKb, 16 * 1024) << smallKb << " KB for the small file, " << largeKb << " KB for 64 MB";
}

}  // namespace
}  // namespace tolvik
