#include "core/records/split.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text/byte_scan.h"

namespace tolvik {

namespace {
// The last field split off: up to the next separator or the end of the line.
void Last(std::string_view line, size_t start, char separator, std::vector<std::string_view>& fields) {
  const size_t end = line.find(separator, start);
  fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
}
}  // namespace

void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& fields, size_t most) {
  fields.clear();
  if (line.empty() || most == 0) return;
  if (most == 1) return Last(line, 0, separator, fields);
  const char* data = line.data();
  const size_t n = line.size();
  size_t start = 0;
  size_t i = 0;
  // FF fields are mostly one or two bytes long: eight bytes at a time, the separators as a bit mask,
  // keeps the scan free of a hard-to-predict branch per byte.
  if constexpr (std::endian::native == std::endian::little) {
    const auto pattern = static_cast<unsigned char>(separator);
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      for (uint64_t hits = byte_scan::BytesEqual(word, pattern); hits != 0; hits &= hits - 1) {
        size_t at = i + static_cast<size_t>(std::countr_zero(hits) >> 3);
        fields.emplace_back(data + start, at - start);
        start = at + 1;
        if (fields.size() + 1 == most) return Last(line, start, separator, fields);
      }
    }
  }
  for (; i < n; ++i) {
    if (data[i] != separator) continue;
    fields.emplace_back(data + start, i - start);
    start = i + 1;
    if (fields.size() + 1 == most) return Last(line, start, separator, fields);
  }
  fields.emplace_back(data + start, n - start);
}

void SplitAt(std::u16string_view line, char16_t separator, std::vector<std::u16string_view>& fields) {
  fields.clear();
  if (line.empty()) return;
  size_t start = 0;
  for (size_t at; (at = line.find(separator, start)) != std::u16string_view::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
}

}  // namespace tolvik
