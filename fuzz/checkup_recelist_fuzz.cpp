// The receipt-list reader and the carte-number lookup on arbitrary bytes.

#include <cstdint>

#include "checkup/new_layout.h"
#include "core/records/carte.h"
#include "core/text/cp932.h"
#include "core/text/utf.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  auto list = fuzz::WriteScratch("recelist.csv", data, size);
  checkup::RecMap map = checkup::LoadRecMap(list);
  for (size_t k = 0; k < map.size(); ++k) {
    const auto [key, value] = map.Entry(k);
    if (key.empty()) __builtin_trap();  // converter 2 maps no empty number
    if (checkup::ConvCarte(FromUtf8(key), &map) != GetCarte(DecodeCp932(value))) __builtin_trap();
  }
  return 0;
}
