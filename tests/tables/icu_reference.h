#pragma once
// ICU as the reference the core's kept conversion data is checked against (only these tests and
// the generator link ICU).

#include <cstdint>
#include <string>
#include <string_view>

struct UConverter;  // ICU's

namespace tolvik::test {

// ICU's "windows-932" converter without fallbacks: "?" for what it cannot encode.
class IcuCp932 {
 public:
  IcuCp932();
  ~IcuCp932();
  IcuCp932(const IcuCp932&) = delete;
  IcuCp932& operator=(const IcuCp932&) = delete;

  // One character, or 0 when the bytes are not one character.
  char16_t DecodeOne(std::string_view bytes);
  // One byte or lead << 8 | trail; 3F when the converter gives "?", more than two bytes, or
  // bytes that do not decode to `unit` (ICU's fallbacks for private-use characters).
  uint16_t EncodeOne(char16_t unit);

 private:
  UConverter* conv_;
};

std::u16string IcuFromUtf8(std::string_view bytes);
char32_t IcuToUpper(char32_t c);
char32_t IcuToLower(char32_t c);

}  // namespace tolvik::test
