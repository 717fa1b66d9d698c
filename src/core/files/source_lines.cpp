/*
 * Converts between CP932 bytes and text on demand; Text does not check its index, which must be
 * below size().
 */
#include "core/files/source_lines.h"

#include "core/text/cp932.h"

namespace tolvik {

std::u16string SourceLines::Text(size_t index) const {
  return cp932 ? DecodeCp932(raw[index]) : text[index];
}

std::u16string AsText(std::string_view raw) {
  return DecodeCp932(raw);
}
std::string AsBytes(std::u16string_view text) {
  return EncodeCp932(text);
}

}  // namespace tolvik
