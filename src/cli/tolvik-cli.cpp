// tolvik-cli: the batch companion of the desktop program. Each command lives in its own file and
// registers itself in the command table (cli/registry.h).

#include <csignal>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "cli/command_line.h"
#include "cli/program.h"
#include "core/files/temporary_files.h"

namespace {

// A standard stream the caller closed would be the number the system gives the next file opened,
// and a line printed later would land in that file, an output among them. Each closed one is held
// by /dev/null; standard output read-only, so that printing fails, and is reported, as it does on a
// closed stream.
void HoldClosedStandardStreams() {
#ifndef _WIN32
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
#ifdef SIGPIPE
  // A reader that went away is a failed write to report (exit status 2), not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Ctrl-C or kill in the middle of a write leaves no hidden temporary file in the output folder.
  tolvik::InstallTemporaryFileCleanup();
  return tolvik::cli::Main(tolvik::platform::Utf8Arguments(argc, argv));
}
