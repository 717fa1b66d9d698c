#include "replace/definitions.h"

#include "core/comma.h"
#include "core/text.h"
#include "core/text_file.h"
#include "replace/file_check.h"

namespace tolvik::replace {

namespace {

std::optional<std::u16string> ReadDefinitions(const std::filesystem::path& file, bool zeroFill,
                                              DefinitionTable& table) {
  table.mlsList.clear();
  table.mlsList2.clear();
  if (!FileExists(file)) return kNoDefinitionFile;
  LineReader reader(file);
  std::string raw;
  std::u16string line;
  std::vector<std::u16string> fields;
  while (reader.Next(raw, line)) {
    fields.clear();
    GetCommaTxt(line, fields);
    if (fields.size() < 2) continue;
    std::u16string oldNumber = Trim(fields[0]);
    std::u16string newNumber = Trim(fields[1]);
    table.mlsList.push_back(zeroFill ? ZeroFill10(oldNumber) : std::move(oldNumber));
    table.mlsList2.push_back(zeroFill ? ZeroFill10(newNumber) : std::move(newNumber));
  }
  return std::nullopt;
}

std::u16string CaseKey(std::u16string_view text) {
  std::u16string key(text);
  for (char16_t& c : key)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
  return key;
}

}  // namespace

DefinitionIndex::DefinitionIndex(const DefinitionTable& table) {
  first_.reserve(table.mlsList.size());
  for (size_t k = 0; k < table.mlsList.size(); ++k) first_.try_emplace(CaseKey(table.mlsList[k]), k);
}

long DefinitionIndex::Find(std::u16string_view key) const {
  auto it = first_.find(CaseKey(key));
  return it == first_.end() ? -1 : static_cast<long>(it->second);
}

long DefinitionTable::Find(std::u16string_view key) const {
  for (size_t k = 0; k < mlsList.size(); ++k)
    if (EqualsAsciiNoCase(mlsList[k], key)) return static_cast<long>(k);
  return -1;
}

std::u16string ZeroFill10(std::u16string_view value) {
  constexpr size_t kWidth = 10;
  std::u16string out;
  if (value.size() < kWidth) out.assign(kWidth - value.size(), u'0');
  out += value;
  return out;
}

std::optional<std::u16string> CsvSet(const std::filesystem::path& pstFile, DefinitionTable& table) {
  return ReadDefinitions(pstFile, true, table);
}

std::optional<std::u16string> CsvSet2(const std::filesystem::path& pstFile, DefinitionTable& table) {
  return ReadDefinitions(pstFile, false, table);
}

}  // namespace tolvik::replace
