#pragma once
// StrConv: width, case and kana conversion with the platform's string-mapping behaviour: the
// result must fit 1024 UTF-16 code units, and the empty text or a contradictory request fails.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvik {

enum class TConversion : uint8_t { UpperCase, LowerCase, Wide, Narrow, Katakana, Hiragana };

// A set of TConversion, bit 0 for UpperCase up to bit 5 for Hiragana.
class TConversions {
 public:
  constexpr TConversions() = default;
  constexpr TConversions(TConversion c) : bits_(Bit(c)) {}  // NOLINT: a single member is a set
  constexpr TConversions operator|(TConversions o) const { return FromBits(bits_ | o.bits_); }
  constexpr bool Has(TConversion c) const { return (bits_ & Bit(c)) != 0; }
  constexpr uint8_t bits() const { return bits_; }
  static constexpr TConversions FromBits(uint8_t bits) {
    TConversions s;
    s.bits_ = bits & 0x3F;
    return s;
  }

 private:
  static constexpr uint8_t Bit(TConversion c) { return static_cast<uint8_t>(1u << static_cast<unsigned>(c)); }
  uint8_t bits_ = 0;
};

constexpr TConversions operator|(TConversion a, TConversion b) {
  return TConversions(a) | TConversions(b);
}

inline constexpr size_t kStrConvLimit = 1024;

// The converted text, or the empty text when the mapping fails: empty input, a result longer than
// kStrConvLimit code units, or UpperCase+LowerCase, Wide+Narrow, Katakana+Hiragana together.
std::u16string StrConv(std::u16string_view text, TConversions conversion);

}  // namespace tolvik
