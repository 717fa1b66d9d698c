#pragma once
// Runs tolvik-cli as a user would, capturing its exit status, stdout and stderr. On Windows the
// arguments reach the program as one UTF-16 command line, quoted as the C runtime splits it.

#include <filesystem>
#include <string>
#include <vector>

namespace tolvik::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  long peakKb = 0;  // the largest resident (Windows: working-set) memory the run reached
};

// Where the program's standard output goes: captured, a full disk (/dev/full), or a pipe whose
// reading end is closed before the program starts.
enum class CliStdout { Captured, FullDisk, ClosedPipe };

// Whether this platform can hand the program that kind of standard output (Windows has no full disk
// to write to).
bool CanRedirect(CliStdout stdoutTo);

// `cli` is the binary; `args` are UTF-8 and passed as they are (an empty string stays an argument).
// The program runs in `workingDir`, or in the test's own working folder when it is empty.
CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args,
                 CliStdout stdoutTo = CliStdout::Captured, const std::filesystem::path& workingDir = {});

// The command line that hands `args` to a Windows program unchanged (each argument quoted where the
// C runtime's splitting needs it); exposed for its test.
std::u16string WindowsCommandLine(const std::vector<std::u16string>& args);

}  // namespace tolvik::test
