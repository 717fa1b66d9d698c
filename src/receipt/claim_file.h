#pragma once
// What the claim-file tools share: telling a record by its identifier in the raw bytes, reading a
// file record by record, the existence test of an input and the output held until the run is complete.
//
// The tools read records as raw CP932 bytes and decode only the fields a rule reads as characters,
// so that everything no rule changes goes out with the bytes it came with.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "core/text_file.h"
#include "core/workspace.h"

namespace tolvik::receipt {

enum class RecordId { Other, IR, RE, HO, KO, SJ, CO };

// Field 0 as the comma splitter gives it (the bytes before the first comma, double quotes dropped),
// compared exactly with the identifiers the tools know.
RecordId IdOf(std::string_view raw);

// A claim file line by line: each line's bytes as read, its record identifier and, on demand, its
// fields.
class ClaimReader {
 public:
  explicit ClaimReader(const std::filesystem::path& file) : file_(file), reader_(file) {}
  // Moves to the next line; false at the end of the file.
  bool Next();
  const std::string& raw() const { return raw_; }
  RecordId id() const { return id_; }
  // The line split by GetCommaTxt, for the caller to change. Throws Error naming the record, its line
  // and the file when there are fewer than `count` fields.
  std::vector<std::string>& Fields(size_t count);

 private:
  std::filesystem::path file_;
  LineReader reader_;
  std::string raw_;
  RecordId id_ = RecordId::Other;
  size_t lineNo_ = 0;
  std::vector<std::string> fields_;
};

// A field read as characters: decoded from CP932 and trimmed.
std::u16string TrimmedText(std::string_view bytes);

// True when `pstFile` names an existing file (not a folder); the empty path names none.
bool IsExistingFile(const std::filesystem::path& pstFile);

// The output of one run, streamed into a temporary file in the output folder and renamed to its
// name (which the last IR record decides) only once the whole input has been read, so that a run
// stopped by an error leaves nothing behind.
class ClaimOutput {
 public:
  explicit ClaimOutput(const Workspace& ws);
  void Line(std::string_view bytes);
  // Checks the name (it comes from the file's content) and gives the output that name.
  void Commit(const std::u16string& bareName);

 private:
  const Workspace& ws_;
  AtomicFileWriter writer_;
};

}  // namespace tolvik::receipt
