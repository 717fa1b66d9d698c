#pragma once
// The definition table of the replace tools: old carte numbers and the new numbers they become,
// read from a definition file of old,new lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/compact_key_index.h"
#include "core/text/encoding.h"

namespace tolvik::replace {

inline constexpr char16_t kNoDefinitionFile[] = u"変更定義ファイルがファイルがありません。";

// The facts both replace tools' accounts tell: the definitions read (duplicates included), and the
// numbers looked up without a definition, each once, in the order first met.
inline constexpr char16_t kDefinitionsFact[] = u"読み込んだ変更定義";
inline constexpr char16_t kUnmappedFact[] = u"定義のないカルテ番号";

// The definitions in file order, held compactly (a definition file may hold millions of lines): an
// old number is looked up with letter case ignored and its first definition wins, so each distinct
// old number keeps only its first definition; the others are counted.
class DefinitionTable {
 public:
  DefinitionTable() = default;
  // The definitions oldNumbers[k] -> newNumbers[k], in that order.
  DefinitionTable(const std::vector<std::u16string>& oldNumbers, const std::vector<std::u16string>& newNumbers);

  void clear();
  void Add(std::u16string_view oldNumber, std::u16string_view newNumber);
  void AddUtf8(std::string_view oldNumber, std::string_view newNumber);

  // The definitions read, duplicates included.
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The distinct old numbers, each with the new number of its first definition, in file order.
  size_t distinct() const { return oldNumbers_.size(); }
  std::pair<std::u16string, std::u16string> Definition(size_t k) const;

  // The number (for Definition) of the old number equal to `key` with letter case ignored.
  std::optional<uint32_t> Find(std::u16string_view key) const;
  // The same for the bytes of a field read in `encoding`.
  std::optional<uint32_t> Find(std::string_view key, TextEncoding encoding) const;
  // The new number of Definition(k) as the bytes a CP932 output holds.
  std::string_view NewNumberCp932(uint32_t k, std::string& scratch) const;

 private:
  size_t count_ = 0;
  // The old numbers in UTF-8 as first written, each with the new number of its first definition.
  CompactKeyIndex oldNumbers_{KeyCase::IgnoreAscii};
};

// Export-file definitions: each line split by GetCommaTxt, lines of fewer than two fields skipped,
// fields 0 and 1 trimmed and filled with leading zeros to ten characters. The table is emptied
// first. Returns the warning kNoDefinitionFile when the file does not exist (an empty path
// included), nothing when it was read; throws Error when it cannot be read.
std::optional<std::u16string> CsvSet(const std::filesystem::path& definitionFile, DefinitionTable& table);

// Claim-file definitions: the same reading, the values only trimmed.
std::optional<std::u16string> CsvSet2(const std::filesystem::path& definitionFile, DefinitionTable& table);

// Ten characters at least: leading "0"s put in front of a shorter value, a longer one kept whole.
std::u16string ZeroFill10(std::u16string_view value);

}  // namespace tolvik::replace
