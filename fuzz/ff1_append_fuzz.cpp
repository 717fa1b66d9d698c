// The readers of the appended linkage file and of the receipt list on any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ff1/ehr_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ff1::AppendedLinkage appended = ff1::ReadAppendedLinkage(bytes);
  for (std::string_view line : appended.lines)
    if (TrimBytes(line).empty()) __builtin_trap();
  // A date may come only with at least one line; lines without a date are accepted.
  if (!appended.date.empty() && appended.lines.empty()) __builtin_trap();
  ff1::RecelistMap recelist = ff1::ReadRecelist(bytes);
  for (size_t k = 0; k < recelist.size(); ++k) {
    const auto [number, carte] = recelist.Entry(k);
    // The carte must already be trimmed, and looking up its number must give that same carte, so
    // an entry hidden behind another one traps too.
    if (TrimBytes(carte) != carte || recelist.Find(number, TextEncoding::Utf8) != carte) __builtin_trap();
  }
  return 0;
}
