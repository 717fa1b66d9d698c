// The receipt-list reader and the carte-number lookup on arbitrary bytes.

#include <cstdint>

#include "checkup/new_layout.h"
#include "core/records/carte.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  auto list = fuzz::WriteScratch("recelist.csv", data, size);
  checkup::RecMap map = checkup::LoadRecMap(list);
  for (const auto& [key, value] : map) {
    if (checkup::ConvCarte(key, &map) != GetCarte(value)) __builtin_trap();
  }
  return 0;
}
