#pragma once
// What the claim-file tools share: telling a record by its identifier in the raw bytes, the field
// count check, the existence test of an input and the output held until the run is complete.
//
// The tools read records as raw CP932 bytes and decode only the fields a rule reads as characters,
// so that everything no rule changes goes out with the bytes it came with.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "core/workspace.h"

namespace tolvik::receipt {

enum class RecordId { Other, IR, RE, HO, KO, SJ, CO };

// Field 0 as the comma splitter gives it (the bytes before the first comma, double quotes dropped),
// compared exactly with the identifiers the tools know.
RecordId IdOf(std::string_view raw);

// Throws Error naming the record, its line and the file when `fields` has fewer than `count` fields.
void RequireFields(const std::vector<std::string>& fields, size_t count, RecordId id, size_t lineNo,
                   const std::filesystem::path& file);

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
  void Line(std::string_view bytes) {
    writer_.Write(bytes);
    writer_.Write("\r\n");
  }
  // Checks the name (it comes from the file's content) and gives the output that name.
  void Commit(const std::u16string& bareName);

 private:
  const Workspace& ws_;
  AtomicFileWriter writer_;
};

}  // namespace tolvik::receipt
