#pragma once
// Every output is written to a temporary file in its target folder and renamed over the target only
// when complete: a failed write leaves the previous file as it was and no partial file behind. The
// data reaches the disk before the rename, and the rename before Commit returns, so a completed
// output survives a power loss right after the run.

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
  // Creates the temporary file beside `target`; throws Error when the folder cannot take it.
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();  // an uncommitted file is removed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes to the disk, closes and renames over the target; throws Error on failure (the target is
  // untouched).
  void Commit();
  // The same under another name in the same folder, for outputs named by what they hold.
  void CommitAs(std::filesystem::path target);

  const std::filesystem::path& target() const { return target_; }

 private:
  [[noreturn]] void Fail(SystemError error);
  [[noreturn]] void Fail(int err);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<TemporaryFileRegistration> registration_;
  std::string buffer_;
};

// Writes `bytes` as the whole new content of `target`, atomically.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tolvik
