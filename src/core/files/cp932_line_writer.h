#pragma once
// The one way a tool writes lines: an output in the system's own text format (CP932, CR LF after every
// line, the last one included, no byte-order mark, no 1A), streamed as its input is read. It is the
// writing counterpart of Cp932LineReader. Two things keep a streamed run reporting what it reported
// when it read the whole input before writing anything:
// - the file is created with the first line (or at Commit, for an output without lines), so a run that
//   ends in a warning leaves the output folder untouched, a read-only one included;
// - a failure to create or write the file (the folder refusing it, a full disk) is held back until
//   Commit, so a wrong line further on, or an unreadable input, is what the run reports.
// An uncommitted output leaves no file behind. An output named by what it holds (a later line decides
// it) is written under a temporary name only and named at its commit: its provisional name is never
// checked, and every failure, one held from a full disk included, names the final file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/atomic_file.h"
#include "core/files/error.h"

namespace tolvik {

class Cp932LineWriter {
 public:
  // `target`: the full path of the output (OutputPath gives it for a bare name), or its provisional
  // path when CommitAs names it.
  explicit Cp932LineWriter(std::filesystem::path target) : target_(std::move(target)) {}

  // Bytes the file begins with, before its first line (the UTF-8 byte-order mark of a merged FF1
  // file); called before any line.
  void StartWith(std::string_view bytes) { lead_ = bytes; }
  void RawLine(std::string_view bytes);  // bytes already in the output's encoding, then CR LF
  void Line(std::u16string_view text);   // encoded as CP932, then CR LF

  bool empty() const { return lines_ == 0; }
  // A failure to create or write the file is held.
  bool failed() const { return failure_.has_value(); }
  // The path the file was (or would have been) created under.
  const std::filesystem::path& target() const { return target_; }

  // Throws the failure held back, else renames the complete file over the target.
  void Commit() { CommitAs(target_); }
  // The same under its final name, in the same folder, for an output named by what it holds; the
  // final name's own refusals (a folder of that name) come first.
  void CommitAs(const std::filesystem::path& target);
  // For an intermediate that the run reads back and deletes (the merged FF1 file): throws the failure
  // held back, else ends the file without the durable flush and returns its path; it keeps its
  // temporary name, held and removed by a signal, until the writer goes.
  const std::filesystem::path& FinishIntermediate();

 private:
  void Put(std::string_view bytes);
  void Open();  // creates the file unless it is there or its failure is held
  void Hold(const FileError& failure);

  std::filesystem::path target_;
  std::string lead_;
  std::optional<AtomicFileWriter> writer_;
  std::optional<FileError> failure_;
  size_t lines_ = 0;
  std::string scratch_;
};

}  // namespace tolvik
