#pragma once
// The output layout file "siyo4.csv": the header text of each of the 89 columns of the linkage
// CSV, and which FF1 code and payload number fill which column.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ff1/ff1_bytes.h"

namespace tolvik::ff1 {

inline constexpr int kColumnCount = 89;
inline constexpr int kPayloadCount = 9;

// The header texts, CP932 bytes as they stand in the file ("[0]" to "[88]" until a line sets them).
using ColumnHeaders = std::array<std::string, kColumnCount>;

// The map from code and payload number (1 to 9) to column. Codes compare exactly, by their text.
class CodePayloadMap {
 public:
  using Columns = std::array<int8_t, kPayloadCount>;  // by payload number - 1; -1 where none

  void Set(std::string_view codeKey, int payload, int column);  // codeKey: the code's TextKey
  const Columns* Find(std::string_view codeKey) const;
  // The column for the code's text and payload number, or -1.
  int Find(std::u16string_view code, int payload) const;
  size_t size() const { return entries_; }

 private:
  ByteKeyMap<Columns> map_;
  size_t entries_ = 0;
};

// Splits one line at commas outside double quotes; a doubled quote inside quotes stands for one,
// any other quote flips the quoting and is dropped. Every line gives at least one field.
template <class Ch>
std::vector<std::basic_string<Ch>> ParseCSV(std::basic_string_view<Ch> line) {
  std::vector<std::basic_string<Ch>> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    Ch c = line[i];
    if (c == Ch('"')) {
      if (quoted && i + 1 < line.size() && line[i + 1] == Ch('"')) {
        fields.back().push_back(c);
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == Ch(',') && !quoted) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}
inline std::vector<std::u16string> ParseCSV(std::u16string_view line) {
  return ParseCSV<char16_t>(line);
}
inline std::vector<std::string> ParseCSV(std::string_view line) {
  return ParseCSV<char>(line);
}

// The number between the first "[" and the first "]" of `text` (trimmed, a whole number), or -1.
int32_t ExtractIndexFromBracket(std::u16string_view text);

// Reads the layout from the bytes of the file (CP932). Throws Error "仕様CSVが空です。" or the
// message about the titles of line 1.
void ParseSpecCSV(std::string_view bytes, ColumnHeaders& headers, CodePayloadMap& payloadColumns);
// The same from the file; a file that cannot be read throws its I/O error.
void LoadSpecCSV(const std::filesystem::path& layoutFile, ColumnHeaders& headers, CodePayloadMap& payloadColumns);

}  // namespace tolvik::ff1
