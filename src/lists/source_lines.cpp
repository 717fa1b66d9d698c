/*
 * Loads a file as lines, kept as raw CP932 bytes or as decoded UTF-16 text, with the `cp932` flag
 * telling which of the two vectors is filled. Text() hides the difference by decoding a raw line
 * at each call.
 */
#include "lists/source_lines.h"

#include "core/cp932.h"
#include "core/text_file.h"
#include "core/utf.h"

namespace tolvik::lists {

std::u16string SourceLines::Text(size_t index) const {
  return cp932 ? DecodeCp932(raw[index]) : text[index];
}

namespace {

// Leaves `cp932` at its default, which must be true for Text() to read `raw`.
SourceLines Cp932Lines(std::string_view bytes) {
  SourceLines lines;
  for (std::string_view line : SplitLinesAnyBreak(bytes)) lines.raw.emplace_back(line);
  return lines;
}

}  // namespace

SourceLines LoadCp932Lines(const std::filesystem::path& file) {
  return Cp932Lines(ReadFileBytes(file));
}

SourceLines LoadSourceLines(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file);
  size_t bom = 0;
  TextEncoding found = EncodingFromBom(bytes, &bom);
  if (found == TextEncoding::Cp932) return Cp932Lines(bytes);
  SourceLines lines;
  // The byte order mark is cut off before decoding, so it stays out of the first line.
  std::string_view body = std::string_view(bytes).substr(bom);
  lines.cp932 = false;
  lines.text = SplitLinesAnyBreak(found == TextEncoding::Utf8 ? FromUtf8(body)
                                                              : DecodeUtf16(body, found == TextEncoding::Utf16BE));
  return lines;
}

std::u16string AsText(std::string_view raw) {
  return DecodeCp932(raw);
}
std::string AsBytes(std::u16string_view text) {
  return EncodeCp932(text);
}

}  // namespace tolvik::lists
