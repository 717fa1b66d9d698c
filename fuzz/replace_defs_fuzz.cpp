// Definition files of both replace modes: neither reader may crash, and the export-file table must
// be the claim-file table with its zero fill.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/error.h"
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
  if (filled.mlsList.size() != filled.mlsList2.size() || trimmed.mlsList.size() != filled.mlsList.size()) std::abort();
  const DefinitionIndex index(trimmed);
  for (size_t k = 0; k < filled.mlsList.size(); ++k) {
    if (filled.mlsList[k] != ZeroFill10(trimmed.mlsList[k]) || filled.mlsList2[k] != ZeroFill10(trimmed.mlsList2[k]))
      std::abort();
    if (filled.Find(filled.mlsList[k]) > static_cast<long>(k)) std::abort();
    for (const auto& key : {trimmed.mlsList[k], trimmed.mlsList2[k], filled.mlsList[k]})
      if (index.Find(key) != trimmed.Find(key)) std::abort();
  }
  return 0;
}
