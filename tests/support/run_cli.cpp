#include "support/run_cli.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tolvik::test {

namespace {
std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

namespace {
CliResult Run(const std::filesystem::path& cli, const std::vector<std::string>& args, CliStdout stdoutTo,
              bool forPeakMemory) {
  char outName[] = "/tmp/tolvik-cli-out-XXXXXX";
  char errName[] = "/tmp/tolvik-cli-err-XXXXXX";
  int outFd = ::mkstemp(outName);
  int errFd = ::mkstemp(errName);
  int childOut = outFd;
  if (stdoutTo == CliStdout::FullDisk) childOut = ::open("/dev/full", O_WRONLY);
  if (stdoutTo == CliStdout::ClosedPipe) {
    int ends[2];
    if (::pipe(ends) == 0) {
      ::close(ends[0]);  // no reader from the start: every write fails
      childOut = ends[1];
    }
  }
  CliResult result;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(childOut, 1);
    ::dup2(errFd, 2);
    int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, 0);
    if (forPeakMemory) {
      std::string asan = "quarantine_size_mb=0";
      if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
      ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    }
    std::vector<std::string> storage{cli.string()};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  result.peakKb = usage.ru_maxrss;
  if (childOut != outFd) ::close(childOut);
  ::close(outFd);
  ::close(errFd);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(outName);
  result.err = Slurp(errName);
  ::unlink(outName);
  ::unlink(errName);
  return result;
}
}  // namespace

CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args, CliStdout stdoutTo) {
  return Run(cli, args, stdoutTo, false);
}

CliResult RunCliForPeakMemory(const std::filesystem::path& cli, const std::vector<std::string>& args) {
  return Run(cli, args, CliStdout::Captured, true);
}

}  // namespace tolvik::test
