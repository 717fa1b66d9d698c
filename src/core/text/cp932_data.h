#pragma once
// CP932 as Windows converts it, kept as data (cp932_data.cpp, written by tools/tablegen from ICU's
// "windows-932" table and what Windows' converter adds to it) so that the program needs no
// converter library. cp932.cpp builds its lookup tables from this data once and adds the
// program's own rules.

#include <array>
#include <cstdint>
#include <span>

namespace tolvik::cp932_data {

// Lead bytes 81-9F and E0-FC; trail bytes 40-7E and 80-FC.
inline constexpr int kLeadCount = 60;
inline constexpr int kTrailCount = 188;

constexpr bool IsLeadByte(unsigned b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsTrailByte(unsigned b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
constexpr int LeadIndex(unsigned lead) {
  return static_cast<int>(lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F);
}
constexpr int TrailIndex(unsigned trail) {
  return static_cast<int>(trail <= 0x7E ? trail - 0x40 : trail - 0x41);
}

// A character's bytes: one byte (below 0x100) or lead << 8 | trail.
struct EncodeEntry {
  char16_t unit;
  uint16_t code;
};

// The decoded bytes 80-FF; 0 for a lead byte or a byte that is no character.
const std::array<char16_t, 128>& HighBytes();
// The decoded pairs at [LeadIndex * kTrailCount + TrailIndex]; 0 for a pair that is no character.
const std::array<char16_t, kLeadCount * kTrailCount>& Pairs();
// The encoding of every code unit (from U+0080 on) whose bytes are not the first byte sequence,
// in byte order, that decodes to it: the preferred one of duplicate codes (NEC and IBM rows), or
// "?" (3F) for one that decodes but is not written back. Sorted by unit.
std::span<const EncodeEntry> EncodeExceptions();
// What Windows writes for characters CP932 does not hold: its best-fit choices ("À" -> "A") and
// the private-use U+F8F0..U+F8F3 as the single bytes A0, FD, FE, FF. Sorted by unit.
std::span<const EncodeEntry> WindowsExtras();

}  // namespace tolvik::cp932_data
