#pragma once
// Eight bytes at a time: the splitter and the line readers find their separators in a word's bit mask
// instead of branching on every byte.

#include <cstdint>

namespace tolvik::byte_scan {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The high bit of every byte of `word` that is zero, and of no other byte.
constexpr uint64_t ZeroBytes(uint64_t word) {
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The high bit of every byte of `word` that equals `byte`.
constexpr uint64_t BytesEqual(uint64_t word, unsigned char byte) {
  return ZeroBytes(word ^ (kOnes * byte));
}

}  // namespace tolvik::byte_scan
