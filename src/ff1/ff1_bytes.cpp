#include "ff1/ff1_bytes.h"

#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::ff1 {

bool IsAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string_view TextKey(std::string_view bytes, TextEncoding encoding, std::string& scratch) {
  if (IsAscii(bytes)) return bytes;
  scratch = ToUtf8(DecodeText(bytes, encoding));
  return scratch;
}

void AppendAsCp932(std::string_view bytes, TextEncoding encoding, std::string& out) {
  AppendConverted(bytes, encoding, TextEncoding::Cp932, out);
}

void AppendConverted(std::string_view bytes, TextEncoding from, TextEncoding to, std::string& out) {
  if (from == to || IsAscii(bytes)) {
    out.append(bytes);
  } else if (to == TextEncoding::Utf8) {
    out.append(ToUtf8(DecodeText(bytes, from)));
  } else {
    AppendCp932(DecodeText(bytes, from), out);
  }
}

std::optional<int32_t> ParseWholeNumber(std::string_view bytes) {
  std::string_view t = TrimBytes(bytes);
  // Only ASCII signs and digits can read as a number; anything else must not be widened byte-wise.
  thread_local std::u16string wide;
  wide.clear();
  for (char c : t) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    wide.push_back(static_cast<char16_t>(c));
  }
  return ParseInt32(wide);
}

}  // namespace tolvik::ff1
