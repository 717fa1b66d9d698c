// The pelmora mapping reader and the export on arbitrary bytes: the first half of the input is the
// mapping file, the rest the FF file.

#include <cstdint>

#include "checkup/pelmora.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvik;
  size_t half = size / 2;
  auto mapping = fuzz::WriteScratch("pelmora.csv", data, half);
  auto ff = fuzz::WriteScratch("ff.txt", data + half, size - half);
  checkup::ConvertTSVWithMapping(ff, fuzz::ScratchDir() / "output.tsv", mapping);
  return 0;
}
