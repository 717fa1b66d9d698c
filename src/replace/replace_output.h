#pragma once
// The output file of a replace run, written as its lines come, so that neither the input nor the
// output is ever held whole.
//
// The writer is created with the first line: an input that ends in a warning (no line at all) leaves
// the output folder untouched, as a read-only folder then shows the warning and not a failure to
// create the file. A failure to create or to write the output is held back until the caller has read
// the input to its end, so that a short line or a record error further on is what the run reports,
// as when the input was read whole before anything was written.

#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/workspace.h"
#include "core/wrt_set.h"

namespace tolvik::replace {

class ReplaceOutput {
 public:
  // `stFile` as WrtSet takes it.
  ReplaceOutput(const Workspace& ws, std::filesystem::path stFile) : ws_(ws), stFile_(std::move(stFile)) {}

  void RawLine(std::string_view bytes);  // written as it is, then CR LF
  void Line(std::u16string_view text);   // encoded as CP932, then CR LF

  bool empty() const { return lines_ == 0; }
  // A failure to create or write the file is held.
  bool failed() const { return failure_ != nullptr; }
  // The name the file was (or would have been) created under.
  const std::filesystem::path& stFile() const { return stFile_; }

  // Rethrows the held failure, or renames the finished file over its target (`stFile`, a bare name
  // landing in the output folder). Nothing is written for an output without lines.
  void CommitAs(const std::filesystem::path& stFile);
  void Commit() { CommitAs(stFile_); }

 private:
  template <class Write>
  void Put(Write&& write);

  const Workspace& ws_;
  std::filesystem::path stFile_;
  std::optional<LineWriter> writer_;
  std::exception_ptr failure_;
  size_t lines_ = 0;
};

}  // namespace tolvik::replace
