#pragma once
// Every output is written to a temporary file in its target folder and renamed over the target only
// when complete: a failed write leaves the previous file as it was and no partial file behind. The
// data reaches the disk before the rename, and the rename before Commit returns, so a completed
// output survives a power loss right after the run. A file it replaces passes on its permissions,
// owner and group (on Windows its attributes) to the new one.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/error.h"

namespace tolvik {

class TemporaryFileRegistration;

class AtomicFileWriter {
 public:
  // Creates the temporary file in the folder of `target`, which is only provisional for an output
  // named at its commit (its name is neither checked nor reserved); throws FileError naming `target`
  // when the folder cannot take it. The first writer of a process in a folder removes the abandoned
  // temporary files there (SweepFolderOnce).
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();  // an uncommitted file is removed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes to the disk, closes and renames over the target; throws FileError naming the target on
  // failure (the target is then untouched).
  void Commit();
  // The same under another name in the same folder, for outputs named by what they hold.
  void CommitAs(std::filesystem::path target);
  // Ends an intermediate file that the run reads back and then deletes (the merged FF1 file): its
  // data goes to the file but not through to the disk, and it keeps its temporary name, which this
  // returns, held and removed by a signal, until the writer goes.
  const std::filesystem::path& FinishIntermediate();

  const std::filesystem::path& target() const { return target_; }

  // The refusals that `target` itself meets in a folder that takes files: a folder of that name, a
  // name longer than a file system holds. Throws FileError "ファイルを作成できません".
  static void CheckTargetName(const std::filesystem::path& target);

 private:
  void CloseFile();
  void Discard();  // closes and removes the temporary file
  [[noreturn]] void Fail(std::u16string_view what, SystemError error);
  void Flush();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<TemporaryFileRegistration> registration_;
  std::string buffer_;
};

// Writes `bytes` as the whole new content of `target`, atomically.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tolvik
