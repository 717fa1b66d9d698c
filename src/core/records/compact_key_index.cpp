/*
 * Packs byte strings, optionally in pairs, into large blocks and finds the first of a pair by
 * hash. CompactKeyIndex probes its slots and compares candidates with the stored bytes; a new key
 * goes into CompactStrings, and the slot records its number. Numbers hold until clear, since a
 * changed value only moves the address behind a number. Keys are not removed singly, which lets an
 * empty slot end a search.
 */
#include "core/records/compact_key_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/text/text.h"

namespace tolvik {

namespace {

constexpr uint64_t kIndexMask = 0xFFFFFFFFu;
// Addresses in 40 bits: a terabyte of strings.
constexpr uint64_t kAddressLimit = uint64_t{1} << 40;
// Must be a power of two: probes wrap with size - 1 as a mask, and Grow only doubles.
constexpr size_t kFirstSlotCount = 1024;

// The hash's top bits where a slot keeps them.
uint64_t Tag(uint64_t hash) {
  return hash & ~kIndexMask;
}

// Must agree with PutLength, since Store reserves room by it: 0 and 127 take one byte, 128 takes
// two.
size_t LengthBytes(size_t length) {
  size_t n = 1;
  while (length >>= 7) ++n;
  return n;
}

}  // namespace

// Keys that Same calls equal must hash alike, or Find would miss them.
uint64_t CompactKeyIndex::Hash(std::string_view key) const {
  // Ignoring case, the hash is the folded key's: a key without a small letter (a number) is its own.
  if (keyCase_ == KeyCase::IgnoreAscii &&
      std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    std::string folded(key);
    for (char& c : folded) c = AsciiUpper(c);
    return std::hash<std::string_view>{}(folded);
  }
  return std::hash<std::string_view>{}(key);
}

bool CompactKeyIndex::Same(std::string_view a, std::string_view b) const {
  return keyCase_ == KeyCase::Exact ? a == b : EqualsAsciiNoCase(a, b);
}

namespace {
// Low seven bits go first: 300 is 2 * 128 + 44, so it becomes the bytes AC 02, and GetLength
// shifts them back in that order.
char* PutLength(char* p, size_t length) {
  for (;; length >>= 7) {
    const unsigned char low = length & 0x7F;
    if (length < 0x80) {
      *p++ = static_cast<char>(low);
      return p;
    }
    *p++ = static_cast<char>(low | 0x80);
  }
}

const char* GetLength(const char* p, size_t& length) {
  length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*p++);
    length |= size_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) return p;
  }
}
}  // namespace

uint64_t CompactStrings::Store(std::string_view bytes, std::string_view second) {
  const size_t need = LengthBytes(bytes.size()) + bytes.size() + LengthBytes(second.size()) + second.size();
  if (need > kBlockSize || used_ + need > kBlockSize) {
    blocks_.emplace_back(new char[need > kBlockSize ? need : kBlockSize]);
    used_ = 0;
  }
  // A pair larger than a block starts at offset 0 of its own, so dividing its address by
  // kBlockSize still finds that block.
  const uint64_t address = (blocks_.size() - 1) * uint64_t{kBlockSize} + used_;
  if (address >= kAddressLimit) throw std::length_error("CompactStrings: too many strings");
  char* p = PutLength(blocks_.back().get() + used_, bytes.size());
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  p = PutLength(p + bytes.size(), second.size());
  if (!second.empty()) std::memcpy(p, second.data(), second.size());
  // A block of its own is full: the next string starts a new one.
  used_ = need > kBlockSize ? kBlockSize : used_ + need;
  return address;
}

uint32_t CompactStrings::Add(std::string_view bytes, std::string_view second) {
  // The highest number given is 0xFFFFFFFE, because a slot keeps the number plus 1 in 32 bits and
  // a larger one would spill into the tag.
  if (size() >= kIndexMask) throw std::length_error("CompactStrings: too many strings");
  addresses_.push_back(Store(bytes, second));
  return static_cast<uint32_t>(addresses_.size() - 1);
}

std::string_view CompactStrings::Second(uint32_t index) const {
  const std::string_view first = (*this)[index];
  size_t length;
  const char* p = GetLength(first.data() + first.size(), length);
  return {p, length};
}

void CompactStrings::SetSecond(uint32_t index, std::string_view second) {
  const std::string_view first = (*this)[index];
  // The first string is copied out: a new block may be made while it is stored again.
  const std::string copy(first);
  addresses_[index] = Store(copy, second);
}

std::string_view CompactStrings::At(uint64_t address) const {
  size_t length;
  const char* p = GetLength(blocks_[address / kBlockSize].get() + address % kBlockSize, length);
  return {p, length};
}

void CompactStrings::clear() {
  blocks_.clear();
  // Counts as a full block, so the next Store allocates one before it uses blocks_.back().
  used_ = kBlockSize;
  addresses_.clear();
}

// With 1024 slots the 768th key still fits and the next insertion doubles the table. The check
// comes before the lookup, so a key already there can trigger it too.
CompactKeyIndex::Entry CompactKeyIndex::Insert(std::string_view key, std::string_view value) {
  // At most three slots in four taken, so that a probe ends soon.
  if ((size() + 1) * 4 > slots_.size() * 3) Grow();
  const uint64_t hash = Hash(key);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) {
      // Stored before the slot is written, so a throw from Add leaves no slot pointing at an
      // absent key.
      const uint32_t index = keys_.Add(key, value);
      slots_[i] = Tag(hash) | (uint64_t{index} + 1);
      return {index, true};
    }
    const auto index = static_cast<uint32_t>((slot & kIndexMask) - 1);
    if ((slot & ~kIndexMask) == Tag(hash) && Same(keys_[index], key)) return {index, false};
  }
}

std::optional<uint32_t> CompactKeyIndex::Find(std::string_view key) const {
  // Without slots the mask would wrap to the largest size_t and the first probe would read out of
  // range.
  if (slots_.empty()) return std::nullopt;
  const uint64_t hash = Hash(key);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return std::nullopt;
    const auto index = static_cast<uint32_t>((slot & kIndexMask) - 1);
    if ((slot & ~kIndexMask) == Tag(hash) && Same(keys_[index], key)) return index;
  }
}

void CompactKeyIndex::clear() {
  keys_.clear();
  slots_.clear();
}

void CompactKeyIndex::Grow() {
  std::vector<uint64_t> slots(slots_.empty() ? kFirstSlotCount : slots_.size() * 2);
  const size_t mask = slots.size() - 1;
  for (uint64_t slot : slots_) {
    if (slot == 0) continue;
    // A slot holds only the hash's upper half while the low bits choose the place, so the stored
    // key is hashed again. Keys are distinct already, so no comparison is needed.
    size_t i = Hash(keys_[static_cast<uint32_t>((slot & kIndexMask) - 1)]) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

}  // namespace tolvik
