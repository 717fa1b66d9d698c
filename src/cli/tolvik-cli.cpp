// tolvik-cli: the batch companion of the desktop program. Each command lives in its own file and
// registers itself in the command table (cli/command.h).

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/temporary_files.h"

int main(int argc, char** argv) {
  // Ctrl-C or kill in the middle of a write leaves no hidden temporary file in the output folder.
  tolvik::InstallTemporaryFileCleanup();
  std::vector<std::string> args(argv + 1, argv + argc);
  return tolvik::cli::Main(args);
}
