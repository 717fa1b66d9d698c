/*
 * Converts bytes between CP932 and UTF-8 by way of UTF-16, and reads whole numbers from them.
 */
#include "ff1/ff1_bytes.h"

#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::ff1 {

void AppendAsCp932(std::string_view bytes, TextEncoding encoding, std::string& out) {
  AppendConverted(bytes, encoding, TextEncoding::Cp932, out);
}

void AppendConverted(std::string_view bytes, TextEncoding from, TextEncoding to, std::string& out) {
  // ASCII has the same bytes in both encodings, so it skips decoding; equal encodings also keep
  // malformed bytes as they are.
  if (from == to || IsAscii(bytes)) {
    out.append(bytes);
  } else if (to == TextEncoding::Utf8) {
    out.append(ToUtf8(DecodeText(bytes, from)));
  } else {
    AppendCp932(DecodeText(bytes, from), out);
  }
}

std::optional<int32_t> ParseWholeNumber(std::string_view bytes) {
  return ParseInt32(TrimBytes(bytes));
}

}  // namespace tolvik::ff1
