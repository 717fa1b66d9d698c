#include "core/records/compact_key_index.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace tolvik {

namespace {

constexpr uint64_t kIndexMask = 0xFFFFFFFFu;
// Addresses in 40 bits: a terabyte of keys.
constexpr uint64_t kAddressLimit = uint64_t{1} << 40;
constexpr size_t kFirstSlotCount = 1024;

uint64_t Hash(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

// The hash's top bits where a slot keeps them.
uint64_t Tag(uint64_t hash) {
  return hash & ~kIndexMask;
}

size_t LengthBytes(size_t length) {
  size_t n = 1;
  while (length >>= 7) ++n;
  return n;
}

}  // namespace

CompactKeyIndex::Entry CompactKeyIndex::Insert(std::string_view key) {
  // At most three slots in four taken, so that a probe ends soon.
  if ((size() + 1) * 4 > slots_.size() * 3) Grow();
  const uint64_t hash = Hash(key);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) {
      if (size() >= kIndexMask) throw std::length_error("CompactKeyIndex: too many keys");
      const auto index = static_cast<uint32_t>(size());
      addresses_.push_back(Store(key));
      slots_[i] = Tag(hash) | (uint64_t{index} + 1);
      return {index, true};
    }
    const auto index = static_cast<uint32_t>((slot & kIndexMask) - 1);
    if ((slot & ~kIndexMask) == Tag(hash) && Key(index) == key) return {index, false};
  }
}

uint64_t CompactKeyIndex::Store(std::string_view key) {
  const size_t need = LengthBytes(key.size()) + key.size();
  if (need > kBlockSize || used_ + need > kBlockSize) {
    blocks_.emplace_back(new char[need > kBlockSize ? need : kBlockSize]);
    used_ = 0;
  }
  const uint64_t address = (blocks_.size() - 1) * uint64_t{kBlockSize} + used_;
  if (address >= kAddressLimit) throw std::length_error("CompactKeyIndex: too many keys");
  char* p = blocks_.back().get() + used_;
  for (size_t length = key.size();; length >>= 7) {
    const unsigned char low = length & 0x7F;
    if (length < 0x80) {
      *p++ = static_cast<char>(low);
      break;
    }
    *p++ = static_cast<char>(low | 0x80);
  }
  if (!key.empty()) std::memcpy(p, key.data(), key.size());
  // A block of its own is full: the next key starts a new one.
  used_ = need > kBlockSize ? kBlockSize : used_ + need;
  return address;
}

std::string_view CompactKeyIndex::KeyAt(uint64_t address) const {
  const char* p = blocks_[address / kBlockSize].get() + address % kBlockSize;
  size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*p++);
    length |= size_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) break;
  }
  return {p, length};
}

void CompactKeyIndex::Grow() {
  std::vector<uint64_t> slots(slots_.empty() ? kFirstSlotCount : slots_.size() * 2);
  const size_t mask = slots.size() - 1;
  for (uint64_t slot : slots_) {
    if (slot == 0) continue;
    size_t i = Hash(Key(static_cast<uint32_t>((slot & kIndexMask) - 1))) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

}  // namespace tolvik
