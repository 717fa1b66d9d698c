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
};

// Where the program's standard output goes: captured, a full disk (/dev/full), or a pipe whose
// reading end is closed before the program starts.
enum class CliStdout { Captured, FullDisk, ClosedPipe };

// `cli` is the binary; `args` are passed as they are (an empty string stays an argument).
CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args,
                 CliStdout stdoutTo = CliStdout::Captured);

}  // namespace tolvik::test
