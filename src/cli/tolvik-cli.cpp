// tolvik-cli: the batch companion of the desktop program. Each command lives in its own file and
// registers itself in the command table (cli/command.h).

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that went away is a failed write to report (exit status 2), not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  return tolvik::cli::Main(args);
}
