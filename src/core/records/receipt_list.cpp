/*
 * Builds an index from a receipt list's bytes in one pass and answers lookups from it afterwards.
 * The constructor and both Find overloads bring a number to its TextKey before touching the index,
 * so texts in different encodings can meet.
 */
#include "core/records/receipt_list.h"

#include "core/files/text_file.h"
#include "core/records/carte.h"
#include "core/records/split.h"
#include "core/text/text.h"

namespace tolvik {

ReceiptListMap::ReceiptListMap(std::string_view bytes, ReceiptListKey keyRule) {
  std::vector<std::string_view> fields;
  // Declared outside the lambda so that each line reuses their storage.
  std::string canonical, scratch;
  ForEachLineAnyBreak(bytes, [&](std::string_view line) {
    SplitAt(line, ',', fields, 5);  // fields 0 and 4 are read
    if (fields.size() < 5) return;
    std::string_view number = TrimBytes(fields[4]);
    if (keyRule == ReceiptListKey::CanonicalCarte) {
      if (number.empty()) return;
      // The canonical form changes only a number of ASCII sign and digits; any other text keeps
      // its bytes.
      number = GetCarte(number, canonical);
    }
    const std::string_view carte = TrimBytes(fields[0]);
    const CompactKeyIndex::Entry entry = numbers_.Insert(TextKey(number, TextEncoding::Cp932, scratch), carte);
    // A repeated number keeps the index of its first line but takes the later carte number.
    if (!entry.added && numbers_.Value(entry.index) != carte) numbers_.SetValue(entry.index, carte);
  });
}

// Find does not apply GetCarte: under CanonicalCarte a key 0000000123 misses the entry stored as
// 123.
std::optional<std::string_view> ReceiptListMap::Find(std::string_view key, TextEncoding encoding) const {
  std::string scratch;
  const auto k = numbers_.Find(TextKey(key, encoding, scratch));
  if (!k) return std::nullopt;
  return numbers_.Value(*k);
}

std::optional<std::string_view> ReceiptListMap::Find(std::u16string_view key) const {
  std::string scratch;
  const auto k = numbers_.Find(TextKey(key, scratch));
  if (!k) return std::nullopt;
  return numbers_.Value(*k);
}

std::pair<std::string_view, std::string_view> ReceiptListMap::Entry(size_t k) const {
  const auto index = static_cast<uint32_t>(k);
  return {numbers_.Key(index), numbers_.Value(index)};
}

}  // namespace tolvik
