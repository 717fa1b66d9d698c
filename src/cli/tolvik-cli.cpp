// tolvik-cli: the batch companion of the desktop program. Each command lives in its own file and
// registers itself in the command table (cli/registry.h).

#include <csignal>

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/files/temporary_files.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that went away is a failed write to report (exit status 2), not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Ctrl-C or kill in the middle of a write leaves no hidden temporary file in the output folder.
  tolvik::InstallTemporaryFileCleanup();
  return tolvik::cli::Main(tolvik::platform::Utf8Arguments(argc, argv));
}
