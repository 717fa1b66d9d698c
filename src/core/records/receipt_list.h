#pragma once
// The host's receipt list "recelist.csv", which converter 2 and the FF1 linkage both read and never
// write: CP932, one entry per line, fields cut at every comma (a double quote is an ordinary
// character), no header line. A line with at least 5 fields maps field 4 (the data identification
// number), trimmed, to field 0 (the carte number), trimmed; blank and shorter lines give nothing; a
// later line of the same number wins.
//
// The two tools key the list differently, and say which with `ReceiptListKey`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/compact_key_index.h"
#include "core/text/encoding.h"

namespace tolvik {

// The fact both tools tell in a run's account when the list was there: the lines whose number it
// exchanged for a carte number.
inline constexpr char16_t kFromReceiptListFact[] = u"recelist.csvで置き換えたカルテ番号";

enum class ReceiptListKey {
  // Converter 2: field 4 in canonical carte form (GetCarte), so that 0000000123 and 123 meet; a line
  // whose field 4 is empty gives no entry.
  CanonicalCarte,
  // FF1 linkage: field 4 as it stands, matched against the untrimmed first field of the output
  // lines; a line whose field 4 is empty maps the empty text.
  AsWritten,
};

// The list held compactly (one entry per distinct number), looked up by the text of a number.
class ReceiptListMap {
 public:
  ReceiptListMap() = default;
  // The entries of the list's bytes.
  ReceiptListMap(std::string_view bytes, ReceiptListKey keyRule);

  // The carte number (CP932 bytes) of the number whose text `key` (bytes in `encoding`) has, in the
  // form of the map's key rule, or none.
  std::optional<std::string_view> Find(std::string_view key, TextEncoding encoding) const;
  std::optional<std::string_view> Find(std::u16string_view key) const;

  size_t size() const { return numbers_.size(); }
  bool empty() const { return numbers_.empty(); }
  // Entry k in the order the numbers first occur: the number's text in UTF-8, its carte number's
  // CP932 bytes.
  std::pair<std::string_view, std::string_view> Entry(size_t k) const;

 private:
  CompactKeyIndex numbers_;  // TextKey of the numbers, each with its last line's carte number
};

}  // namespace tolvik
