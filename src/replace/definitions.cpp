#include "replace/definitions.h"

#include "core/records/comma.h"
#include "core/files/input_path.h"
#include "core/text/text.h"
#include "core/files/text_file.h"

namespace tolvik::replace {

namespace {

std::optional<std::u16string> ReadDefinitions(const std::filesystem::path& file, bool zeroFill,
                                              DefinitionTable& table) {
  table.mlsList.clear();
  table.mlsList2.clear();
  if (!InputExists(file, InputKind::FileOrFolder)) return kNoDefinitionFile;
  Cp932LineReader reader(file);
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

}  // namespace

DefinitionIndex::DefinitionIndex(const DefinitionTable& table) {
  first_.reserve(table.mlsList.size());
  for (size_t k = 0; k < table.mlsList.size(); ++k) first_.try_emplace(AsciiUpper(table.mlsList[k]), k);
}

long DefinitionIndex::Find(std::u16string_view key) const {
  auto it = first_.find(AsciiUpper(key));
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
