/*
 * Loads old,new number pairs from a CP932 file into a table and answers lookups from it. Each pair
 * is trimmed, converted to UTF-8 and, for one of the two readers, zero-filled before it is added;
 * a lookup puts its key through TextKey first, as Add does. A lookup yields an index, which the
 * caller hands back to fetch the new number.
 */
#include "replace/definitions.h"

#include "core/files/input_path.h"
#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::replace {

namespace {

// A definition as it is kept: the UTF-8 of its text; an ASCII value (the common case) needs no work.
void AsUtf8(std::string_view cp932, std::string& out) {
  if (IsAscii(cp932))
    out.assign(cp932);
  else
    out = ToUtf8(DecodeCp932(cp932));
}

// Filled with leading zeros to ten characters (UTF-16 code units; an ASCII value has one a byte).
void ZeroFill10Utf8(std::string& value) {
  // Counting UTF-8 bytes would pad too little: "あ1" is four bytes but two characters, so it gets
  // eight zeros. An empty value becomes ten zeros.
  const size_t characters = IsAscii(value) ? value.size() : FromUtf8(value).size();
  if (characters < 10) value.insert(0, 10 - characters, '0');
}

std::optional<std::u16string> ReadDefinitions(const std::filesystem::path& file, bool zeroFill,
                                              DefinitionTable& table) {
  // Emptied before the existence test, so a missing file cannot leave an earlier file's
  // definitions in use.
  table.clear();
  if (!InputExists(file, InputKind::FileOrFolder)) return kNoDefinitionFile;
  Cp932LineReader reader(file);
  std::string_view raw;
  CommaRecord fields;
  std::string scratch;
  std::string oldNumber, newNumber;
  while (reader.Next(raw)) {
    fields.Reset(raw);
    if (!fields.HasFields(2)) continue;
    // Trimming the bytes trims the text: no byte of 32 or less is part of a double-byte character.
    AsUtf8(TrimBytes(fields.Field(0, scratch)), oldNumber);
    // Field 0 is already copied into oldNumber, so scratch is free for reuse.
    AsUtf8(TrimBytes(fields.Field(1, scratch)), newNumber);
    if (zeroFill) {
      ZeroFill10Utf8(oldNumber);
      ZeroFill10Utf8(newNumber);
    }
    table.AddUtf8(oldNumber, newNumber);
  }
  return std::nullopt;
}

}  // namespace

DefinitionTable::DefinitionTable(const std::vector<std::u16string>& oldNumbers,
                                 const std::vector<std::u16string>& newNumbers) {
  // Stops at the shorter list; surplus numbers in the longer one are ignored.
  for (size_t k = 0; k < oldNumbers.size() && k < newNumbers.size(); ++k) Add(oldNumbers[k], newNumbers[k]);
}

void DefinitionTable::clear() {
  count_ = 0;
  oldNumbers_.clear();
}

void DefinitionTable::Add(std::u16string_view oldNumber, std::u16string_view newNumber) {
  std::string oldKey, newKey;
  AddUtf8(TextKey(oldNumber, oldKey), TextKey(newNumber, newKey));
}

void DefinitionTable::AddUtf8(std::string_view oldNumber, std::string_view newNumber) {
  // Counted before the insert, so "a,1" followed by "A,2" gives size() 2 but distinct() 1, and
  // both spellings find "1".
  ++count_;
  oldNumbers_.Insert(oldNumber, newNumber);  // a later definition of a number is only counted
}

// `k` must be below distinct(), not size(), since repeated definitions have no entry of their own.
std::pair<std::u16string, std::u16string> DefinitionTable::Definition(size_t k) const {
  const auto index = static_cast<uint32_t>(k);
  return {FromUtf8(oldNumbers_.Key(index)), FromUtf8(oldNumbers_.Value(index))};
}

std::optional<uint32_t> DefinitionTable::Find(std::u16string_view key) const {
  std::string scratch;
  return oldNumbers_.Find(TextKey(key, scratch));
}

std::optional<uint32_t> DefinitionTable::Find(std::string_view key, TextEncoding encoding) const {
  std::string scratch;
  return oldNumbers_.Find(TextKey(key, encoding, scratch));
}

// The view points either into the table or into `scratch`, so it must be used before either
// changes. ASCII bytes are the same in UTF-8 and CP932 and skip the conversion.
std::string_view DefinitionTable::NewNumberCp932(uint32_t k, std::string& scratch) const {
  const std::string_view utf8 = oldNumbers_.Value(k);
  if (IsAscii(utf8)) return utf8;
  scratch = EncodeCp932(FromUtf8(utf8));
  return scratch;
}

std::u16string ZeroFill10(std::u16string_view value) {
  constexpr size_t kWidth = 10;
  std::u16string out;
  // The test also keeps the unsigned subtraction from wrapping on longer values.
  if (value.size() < kWidth) out.assign(kWidth - value.size(), u'0');
  out += value;
  return out;
}

std::optional<std::u16string> CsvSet(const std::filesystem::path& definitionFile, DefinitionTable& table) {
  return ReadDefinitions(definitionFile, true, table);
}

std::optional<std::u16string> CsvSet2(const std::filesystem::path& definitionFile, DefinitionTable& table) {
  return ReadDefinitions(definitionFile, false, table);
}

}  // namespace tolvik::replace
