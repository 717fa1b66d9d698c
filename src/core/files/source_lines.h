#pragma once
// The lines of a text file read whole (core/files/text_file.h has the readers), keeping each line's own bytes
// when it was read as CP932. Fields that no rule changes then go into a CP932 output byte for byte,
// and only the fields a rule reads are decoded.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tolvik {

struct SourceLines {
  bool cp932 = true;
  std::vector<std::string> raw;      // cp932: each line's bytes, without its line break
  std::vector<std::u16string> text;  // otherwise: each line decoded

  size_t size() const { return cp932 ? raw.size() : text.size(); }

  // Calls visit(index, line) for every line, the line as std::string_view (CP932 bytes) or as
  // std::u16string_view (decoded text).
  template <class Visit>
  void ForEach(Visit&& visit) const {
    if (cp932) {
      for (size_t i = 0; i < raw.size(); ++i) visit(i, std::string_view(raw[i]));
    } else {
      for (size_t i = 0; i < text.size(); ++i) visit(i, std::u16string_view(text[i]));
    }
  }

  std::u16string Text(size_t index) const;  // the line decoded
};

// A field as text and as the bytes it gets in a CP932 output.
std::u16string AsText(std::string_view raw);
inline std::u16string AsText(std::u16string_view text) {
  return std::u16string(text);
}
inline std::string AsBytes(std::string_view raw) {
  return std::string(raw);
}
std::string AsBytes(std::u16string_view text);

// True when every code unit is 32 or less: the line is empty after trimming.
template <class Ch>
bool IsBlank(std::basic_string_view<Ch> line) {
  for (Ch c : line)
    if (static_cast<unsigned>(static_cast<std::make_unsigned_t<Ch>>(c)) > 32) return false;
  return true;
}

}  // namespace tolvik
