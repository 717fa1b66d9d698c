// The FF1 line reader (ReadFF1Lines) on any bytes. The first byte picks the file encoding. The byte test for header
// lines must agree with the test on the decoded line, and accepted rows must hold their rules.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/files/text_file.h"
#include "ff1/ff1_bytes.h"
#include "ff1/ff1_row.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using namespace tolvik;
  const TextEncoding encoding = data[0] & 1 ? TextEncoding::Utf8 : TextEncoding::Cp932;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  ff1::FF1FileLines read = ff1::ReadFF1Lines(bytes, encoding);
  for (const ff1::TFF1Row2& row : read.rows) {
    if (row.dataId.empty() || row.yearMonth == 0 || TrimBytes(row.dataId) != row.dataId) __builtin_trap();
    if (row.line.data() < bytes.data() || row.line.data() + row.line.size() > bytes.data() + bytes.size())
      __builtin_trap();
    if (ff1::IsHeaderLineBytes(row.line, encoding)) __builtin_trap();
  }
  for (std::string_view line : SplitLinesAnyBreak(bytes))
    if (ff1::IsHeaderLineBytes(line, encoding) != ff1::IsHeaderLine(tolvik::DecodeText(line, encoding)))
      __builtin_trap();
  return 0;
}
