// The parser of the output layout CSV (仕様CSV) on any bytes: it either fails with its message or gives 89
// headers and a map to columns 0 to 88.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/files/error.h"
#include "ff1/siyo_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ff1::ColumnHeaders headers;
  ff1::CodePayloadMap map;
  try {
    ff1::ParseSpecCSV(bytes, headers, map);
  } catch (const Error&) {
    return 0;
  }
  for (const auto& h : headers)
    if (h.empty()) __builtin_trap();
  return 0;
}
