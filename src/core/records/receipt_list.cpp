#include "core/records/receipt_list.h"

#include "core/records/carte.h"
#include "core/records/split.h"
#include "core/text/text.h"
#include "core/files/text_file.h"

namespace tolvik {

namespace {

// The canonical form changes only a text of ASCII sign and digits, whose CP932 bytes are its
// characters; any other key keeps its bytes.
std::string CanonicalKey(std::string_view bytes) {
  std::u16string text;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::string(bytes);
    text.push_back(static_cast<char16_t>(c));
  }
  std::string key;
  for (char16_t c : GetCarte(text)) key.push_back(static_cast<char>(c));
  return key;
}

}  // namespace

std::vector<ReceiptListEntry> ReadReceiptList(std::string_view bytes, ReceiptListKey keyRule) {
  std::vector<ReceiptListEntry> entries;
  std::vector<std::string_view> fields;
  for (std::string_view line : SplitLinesAnyBreak(bytes)) {
    SplitAt(line, ',', fields);
    if (fields.size() < 5) continue;
    std::string_view key = TrimBytes(fields[4]);
    std::string_view carte = TrimBytes(fields[0]);
    if (keyRule == ReceiptListKey::AsWritten) {
      entries.push_back({std::string(key), carte});
    } else if (!key.empty()) {
      entries.push_back({CanonicalKey(key), carte});
    }
  }
  return entries;
}

}  // namespace tolvik
