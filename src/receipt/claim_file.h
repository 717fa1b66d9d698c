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

#include "core/workspace.h"

namespace tolvik::receipt {

inline constexpr char16_t kNoFile[] = u"ファイルがありません。";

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

// The output of one run, held in memory and written only once the whole input has been read, so
// that a run stopped by an error writes nothing.
class ClaimOutput {
 public:
  explicit ClaimOutput(const std::filesystem::path& input);
  void Line(std::string_view bytes) {
    bytes_.append(bytes);
    bytes_.append("\r\n");
  }
  // Checks the name (it comes from the file's content) and writes under it into ws.outputDir.
  void Write(const Workspace& ws, const std::u16string& bareName) const;

 private:
  std::string bytes_;
};

}  // namespace tolvik::receipt
