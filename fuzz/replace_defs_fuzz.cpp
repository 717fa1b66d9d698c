// Definition files of both replace modes: neither reader may crash, and the export-file table must
// be the claim-file table with its zero fill (two numbers may become one then: 1 and 01).

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/error.h"
#include "core/text/text.h"
#include "replace/definitions.h"
#include "scratch.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = tolvik::fuzz::ScratchDir() / "defs.csv";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  using namespace tolvik::replace;
  DefinitionTable filled, trimmed;
  try {
    if (CsvSet(file, filled) || CsvSet2(file, trimmed)) std::abort();
  } catch (const tolvik::Error&) {
    return 0;
  }
  if (filled.size() != trimmed.size() || filled.distinct() > trimmed.distinct()) std::abort();
  for (size_t k = 0; k < trimmed.distinct(); ++k) {
    const auto [oldNumber, newNumber] = trimmed.Definition(k);
    // Each distinct number is found as itself, letter case aside, and its zero fill in the other table.
    if (trimmed.Find(oldNumber) != k || trimmed.Find(tolvik::AsciiUpper(oldNumber)) != k) std::abort();
    const auto filledAt = filled.Find(ZeroFill10(oldNumber));
    if (!filledAt || filled.Definition(*filledAt).first.size() < 10) std::abort();
  }
  return 0;
}
