#pragma once
// Reading FF files and the other tab- and comma-separated inputs of the checkup converters.
//
// Lines are kept as CP932 bytes and split in the bytes (TAB, comma, quote and blanks never occur
// inside a CP932 double-byte character), so a field that no rule changes is written back exactly as
// it was read. Only the fields a rule looks at are decoded.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace tolvik::checkup {

// Splits at every `separator`. An empty line has no fields; a trailing separator gives a trailing
// empty field.
void SplitAt(std::string_view line, char separator, std::vector<std::string_view>& fields);
inline void SplitTabs(std::string_view line, std::vector<std::string_view>& fields) {
  SplitAt(line, '\t', fields);
}

// Joins with `separator`, no quoting.
template <class Field>
std::string JoinBytes(const std::vector<Field>& fields, char separator) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out.append(fields[i]);
  }
  return out;
}

// Decodes CP932 bytes into `out`, reusing its storage; ASCII is widened without the converter.
void DecodeInto(std::string_view bytes, std::u16string& out);

// The lines of a file read by the whole-file loader (a byte-order mark selects UTF-8 or UTF-16,
// otherwise CP932), as CP932 bytes: a CP932 file keeps its bytes as they are; a file in another
// encoding is converted ("?" for what CP932 cannot hold), as the tools would write it anyway.
std::vector<std::string> LoadCp932Lines(const std::filesystem::path& file);

// The first `count` lines of a file by the whole-file loader's rules, reading only as far as needed.
std::vector<std::u16string> ReadLeadingLines(const std::filesystem::path& file, size_t count);

// An FF file streamed line by line, strictly as CP932 (no byte-order mark is recognised); a line
// ends at CR LF, LF or a lone CR.
class FfLineReader {
 public:
  explicit FfLineReader(const std::filesystem::path& file);  // throws Error when it cannot be opened
  ~FfLineReader();
  FfLineReader(const FfLineReader&) = delete;
  FfLineReader& operator=(const FfLineReader&) = delete;

  // The next line without its break; the view lives until the next call. False at the end.
  bool Next(std::string_view& line);

 private:
  void Fill();

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  size_t pos_ = 0;
  size_t scanned_ = 0;  // bytes from pos_ known to hold no line break
  bool eof_ = false;
};

}  // namespace tolvik::checkup
