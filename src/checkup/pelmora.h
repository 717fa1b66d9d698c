#pragma once
// The hidden "pelmora" export: a tab-separated copy of the FF file whose columns are renamed or
// dropped by a mapping file of "source name,new name" lines.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/workspace.h"

namespace tolvik::checkup {

inline constexpr char16_t kPelmoraMapping[] = u"pelmora.csv";

// A leading U+FEFF removed, then trimmed.
std::u16string NormalizeKey(std::u16string_view key);

// Writes OutputFile unless the input has no line; returns whether it wrote. Throws Error.
bool ConvertTSVWithMapping(const std::filesystem::path& InputFile, const std::filesystem::path& OutputFile,
                           const std::filesystem::path& MappingFile);

struct PelmoraResult {
  bool written = false;
  std::u16string errorLine;  // "Error: " and the message, for standard output; empty on success
};

// The window's mapping file: "pelmora.csv" in the program folder.
inline std::filesystem::path DefaultPelmoraMapping(const Workspace& ws) {
  return ws.programDir / std::u16string_view(kPelmoraMapping);
}

// The button: "output.tsv" in the output folder; every error is caught into errorLine.
PelmoraResult RunPelmoraExport(const Workspace& ws, std::u16string_view edit1,
                               const std::filesystem::path& mappingFile);

}  // namespace tolvik::checkup
