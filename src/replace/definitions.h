#pragma once
// The definition table of the replace tools: old carte numbers and the new numbers they become,
// read from a definition file of old,new lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvik::replace {

inline constexpr char16_t kNoDefinitionFile[] = u"変更定義ファイルがファイルがありません。";

struct DefinitionTable {
  std::vector<std::u16string> mlsList;   // old numbers, in file order (duplicates kept)
  std::vector<std::u16string> mlsList2;  // entry k is the new number of mlsList[k]

  // Index of the first old number equal to `key` ignoring letter case, or -1.
  long Find(std::u16string_view key) const;
};

// The table's lookup in constant time, for converters that look up every line of a large file.
class DefinitionIndex {
 public:
  explicit DefinitionIndex(const DefinitionTable& table);
  // The same index as DefinitionTable::Find.
  long Find(std::u16string_view key) const;

 private:
  std::unordered_map<std::u16string, size_t> first_;  // ASCII-upper-cased old number -> first index
};

// Export-file definitions: each line split by GetCommaTxt, lines of fewer than two fields skipped,
// fields 0 and 1 trimmed and filled with leading zeros to ten characters. The table is emptied
// first. Returns the warning kNoDefinitionFile when the file does not exist (an empty path
// included), nothing when it was read; throws Error when it cannot be read.
std::optional<std::u16string> CsvSet(const std::filesystem::path& pstFile, DefinitionTable& table);

// Claim-file definitions: the same reading, the values only trimmed.
std::optional<std::u16string> CsvSet2(const std::filesystem::path& pstFile, DefinitionTable& table);

// Ten characters at least: leading "0"s put in front of a shorter value, a longer one kept whole.
std::u16string ZeroFill10(std::u16string_view value);

}  // namespace tolvik::replace
