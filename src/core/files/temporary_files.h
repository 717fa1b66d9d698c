#pragma once
// The hidden temporary files of the atomic writer, and what removes them when a run does not end
// normally: a signal (Ctrl-C, kill, logout) removes the open ones before the process ends, and the
// desktop program removes those of an earlier run that ended without its handler (a crash, a power
// loss) when it starts.

#include <filesystem>
#include <vector>

namespace tolvik {

// ".<name>.tolvik-<process id>-<serial>" beside `target`: hidden on Linux, and naming the process
// that writes it, so that a later start can tell a file of a running write from a stale one.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned long serial);

// While it lives, `file` is removed if the process is ended by one of the signals of
// InstallTemporaryFileCleanup. The registry holds a fixed number of paths (no allocation in a signal
// handler); a path that does not fit is not registered and only the start-up sweep finds it.
class TemporaryFileRegistration {
 public:
  explicit TemporaryFileRegistration(const std::filesystem::path& file);
  ~TemporaryFileRegistration();
  TemporaryFileRegistration(const TemporaryFileRegistration&) = delete;
  TemporaryFileRegistration& operator=(const TemporaryFileRegistration&) = delete;

 private:
  int slot_ = -1;
};

// SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, SIGTERM and SIGBREAK) remove the registered files
// and then end the process as the signal would have; a signal the process was started to ignore
// (nohup) stays ignored. SIGXFSZ is ignored, so that a write beyond the file-size limit fails with
// its error instead of ending the process. Called once at start by each front end.
void InstallTemporaryFileCleanup();

// Removes the temporary files in `folder` whose writing process no longer runs; returns their paths.
std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace tolvik
