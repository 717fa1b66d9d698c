#pragma once
// Converter 2 for FF files from 202606 on: source fields by the item codes of the FF header line
// (fixed positions as fallback), 100 output columns under NEW_HEADER, and the carte number looked up
// in the host's receipt list.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "checkup/new_header.h"
#include "core/records/receipt_list.h"
#include "core/run/run_account.h"

namespace tolvik::checkup {

// The item codes of the new FF layout; a code's position here is its default field position.
extern const std::array<std::u16string_view, 95> NEW_CODE;

// For every output column, the position in NEW_CODE of its source item, or -1 (always empty).
extern const std::array<int, kNewLayoutColumns> NEW_MAP;

// Data identification number (canonical carte form) -> carte number, from the receipt list.
using RecMap = ReceiptListMap;

// Reads the receipt list: CP932, fields at every comma, field 4 the key and field 0 the value;
// short lines and lines without field 4 are skipped, a later line wins. A missing file gives an
// empty map; a file that cannot be read throws Error.
RecMap LoadRecMap(const std::filesystem::path& receiptList);

// Header index: trimmed, ASCII-upper-cased names of the FF header line -> field position; a name
// that occurs twice keeps its later position.
std::unordered_map<std::u16string, int> ColOf(std::u16string_view headerLine);

// The carte number for a PT_0001 value: its receipt-list entry when it has one, else the value
// itself, trimmed and in canonical form. `map` may be null.
std::u16string ConvCarte(std::u16string_view dataId, const RecMap* map);

// Streams the FF file into the 100-column linkage CSV. Returns the run's account: the lines written
// after the header and the blank ones left out, the values the checks emptied, and, with a receipt
// list, the carte numbers taken from it.
RunAccount ConvertNewFmt(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile,
                         const std::filesystem::path& receiptList);

}  // namespace tolvik::checkup
