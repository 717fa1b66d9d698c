#pragma once
// The records of a claim file (.UKE), as the claim tools and the claim-file replacement read them:
// line by line in CP932 (Cp932LineReader's rule), a record told by its identifier in the raw bytes,
// its fields found by GetCommaTxt's rule on demand (core/records/comma.h). Fields that no rule
// changes keep the bytes they came with.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_file.h"
#include "core/records/comma.h"

namespace tolvik {

// The two claim files of a month.
enum class ClaimKind { Shaho, Kokuho };  // 社保, 国保

enum class RecordId { Other, IR, RE, HO, KO, SJ, CO };

// Field 0 as the comma splitter gives it (the bytes before the first comma, double quotes dropped),
// compared exactly with the identifiers the tools know.
RecordId IdOf(std::string_view raw);

// A claim file record by record: each line's bytes as read, its identifier and, on demand, its fields.
class ClaimReader {
 public:
  explicit ClaimReader(const std::filesystem::path& file) : file_(file), reader_(file) {}
  // Moves to the next line; false at the end of the file.
  bool Next();
  // The line's bytes; the view lives until the next call of Next.
  std::string_view raw() const { return raw_; }
  RecordId id() const { return id_; }
  // The line's fields, for the caller to read and set. Throws Error naming the record, its line and
  // the file when there are fewer than `count` fields.
  CommaRecord& Fields(size_t count);

 private:
  std::filesystem::path file_;
  Cp932LineReader reader_;
  std::string_view raw_;
  RecordId id_ = RecordId::Other;
  size_t lineNo_ = 0;
  CommaRecord fields_;
};

}  // namespace tolvik
