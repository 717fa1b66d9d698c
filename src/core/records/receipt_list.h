#pragma once
// The host's receipt list "recelist.csv", which converter 2 and the FF1 linkage both read and never
// write: CP932, one entry per line, fields cut at every comma (a double quote is an ordinary
// character), no header line. A line with at least 5 fields maps field 4 (the data identification
// number), trimmed, to field 0 (the carte number), trimmed; blank and shorter lines give nothing.
//
// The two tools key the list differently, and say which with `ReceiptListKey`.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

enum class ReceiptListKey {
  // Converter 2: field 4 in canonical carte form (GetCarte), so that 0000000123 and 123 meet; a line
  // whose field 4 is empty gives no entry.
  CanonicalCarte,
  // FF1 linkage: field 4 as it stands, matched against the untrimmed first field of the output
  // lines; a line whose field 4 is empty maps the empty text.
  AsWritten,
};

struct ReceiptListEntry {
  std::string key;         // CP932 bytes, in the form `ReceiptListKey` gives
  std::string_view carte;  // field 0 trimmed, a view into the bytes read
};

// The entries of the list's bytes in file order; a later entry of the same key is meant to win.
std::vector<ReceiptListEntry> ReadReceiptList(std::string_view bytes, ReceiptListKey keyRule);

}  // namespace tolvik
