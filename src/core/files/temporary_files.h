#pragma once
// The hidden temporary files of the atomic writer, and what removes them when a run does not end
// normally: a signal (Ctrl-C, kill, logout) removes the open ones before the process ends, and what a
// run ended without its handler left (a hard kill, a crash, a power loss) is removed by a later run
// that writes into the same folder, or by the desktop program's start in its program folder.
//
// A sweep removes a file only when it can prove it is this program's and abandoned: its name carries
// check digits that no name a user gives a file matches by chance, and no writer holds it (see
// platform::CreateNewForWriting and platform::RemoveIfAbandoned). A process id proves nothing: a
// writer on another machine, or in another process namespace, has an id that means nothing here.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tolvik {

// ".<name>.tolvik-<8 hex digits unique to this file><8 hex check digits>" beside `target`: hidden on
// Linux, recognisable by its check digits, and never longer than the 255 units a file system takes
// in a name (bytes on Linux, UTF-16 units on Windows): a long target name is cut, at a character's
// edge, to fit.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, uint32_t unique);

// Whether `file`'s name is one TemporaryNameFor gives.
bool IsTemporaryName(const std::filesystem::path& file);

// The most units of a name the file systems the program writes to take.
inline constexpr size_t kFileNameLimit = 255;

// While it lives, `file` is removed if the process is ended by one of the signals of
// InstallTemporaryFileCleanup. The registry holds a fixed number of paths (no allocation in a signal
// handler); a path that does not fit is not registered and only a later sweep finds it.
class TemporaryFileRegistration {
 public:
  explicit TemporaryFileRegistration(const std::filesystem::path& file);
  ~TemporaryFileRegistration();
  TemporaryFileRegistration(const TemporaryFileRegistration&) = delete;
  TemporaryFileRegistration& operator=(const TemporaryFileRegistration&) = delete;

  // The file is open as `stream` (nullptr: it is about to be closed): on Windows the handler closes
  // it first, since the writer's handle refuses the deletion to everyone else.
  void Opened(std::FILE* stream);

 private:
  int slot_ = -1;
};

// SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, SIGTERM and SIGBREAK) remove the registered files
// and then end the process as the signal would have; a signal the process was started to ignore
// (nohup) stays ignored. SIGXFSZ is ignored, so that a write beyond the file-size limit fails with
// its error instead of ending the process. Called once at start by each front end.
void InstallTemporaryFileCleanup();

// Removes the abandoned temporary files of this program in `folder`; returns their paths.
std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// RemoveStaleTemporaryFiles, the first time in this process that a file is created in `folder`
// (the atomic writer calls it): a later run cleans whatever folder it writes into, once.
void SweepFolderOnce(const std::filesystem::path& folder);

}  // namespace tolvik
