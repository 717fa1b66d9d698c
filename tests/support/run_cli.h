#pragma once
// Runs tolvik-cli as a user would, capturing its exit status, stdout and stderr.

#include <filesystem>
#include <string>
#include <vector>

namespace tolvik::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  long peakKb = 0;  // the largest resident memory the run reached
};

// Where the program's standard output goes: captured, a full disk (/dev/full), or a pipe whose
// reading end is closed before the program starts.
enum class CliStdout { Captured, FullDisk, ClosedPipe };

// `cli` is the binary; `args` are passed as they are (an empty string stays an argument).
CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args,
                 CliStdout stdoutTo = CliStdout::Captured);

// The same, for a test of the run's peak memory: a sanitizer build keeps no freed memory aside, so
// that the figure is what the program holds (freed blocks would otherwise count until 256 MB).
CliResult RunCliForPeakMemory(const std::filesystem::path& cli, const std::vector<std::string>& args);

}  // namespace tolvik::test
