#pragma once
// An output written line by line as its input is read, whose own failures (the folder refusing the
// file, a full disk) are held back until the run ends: a tool that stops on a wrong number or an
// unreadable input reports that, whatever the output folder's state, as it did when the whole output
// was written at the end.

#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/atomic_file.h"

namespace tolvik::checkup {

class DeferredOutput {
 public:
  // Creates the temporary file beside `target`.
  explicit DeferredOutput(const std::filesystem::path& target);

  // `bytes`, then CR LF.
  void Line(std::string_view bytes);
  // Throws the failure held back, else renames the complete file over the target.
  void Commit();
  // The same under another name in the same folder.
  void CommitAs(const std::filesystem::path& target);

 private:
  void Hold();  // inside a catch: keeps the failure and drops the file

  std::optional<AtomicFileWriter> writer_;
  std::exception_ptr failure_;
};

}  // namespace tolvik::checkup
