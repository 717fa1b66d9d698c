/*
 * Tests whether an input exists and holds anything past its byte-order mark, and builds output
 * names from input names.
 */
#include "replace/file_check.h"

#include <cstdio>

#include "core/text_file.h"

namespace tolvik::replace {

bool FileExists(const std::filesystem::path& file) {
  if (file.empty()) return false;
  // With an error_code, a failed query returns false instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

bool HasLine(const std::filesystem::path& file) {
  std::FILE* f = OpenForReading(file);
  char head[4];
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  size_t bomLength = 0;
  EncodingFromBom(std::string_view(head, got), &bomLength);
  return got > bomLength;
}

std::u16string InsertBeforeExtension(std::u16string_view name, std::u16string_view insert) {
  size_t dot = name.rfind(u'.');
  std::u16string out(name);
  // A leading dot starts no extension: ".txt" with "R" gives ".txtR", "a.txt" gives "aR.txt".
  if (dot == std::u16string_view::npos || dot == 0)
    out += insert;
  else
    out.insert(dot, insert);
  return out;
}

}  // namespace tolvik::replace
