#pragma once
// Byte-string keys numbered in the order they were first added, at a few bytes beyond the keys
// themselves: the streamed tools keep one entry per distinct patient of files that may hold millions
// of lines (converter 1's numbers already written, the health-checkup list's patients), and nothing
// else of them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tolvik {

class CompactKeyIndex {
 public:
  struct Entry {
    uint32_t index;  // the key's number: 0 for the first key added, and so on
    bool added;      // false when the key was there already
  };
  Entry Insert(std::string_view key);
  std::string_view Key(uint32_t index) const { return KeyAt(addresses_[index]); }
  size_t size() const { return addresses_.size(); }

 private:
  // A key lies at an address: its block's index times kBlockSize plus its offset in the block.
  static constexpr size_t kBlockSize = size_t{1} << 20;

  uint64_t Store(std::string_view key);  // the new key's address
  std::string_view KeyAt(uint64_t address) const;
  void Grow();

  // Keys as a length (7 bits a byte, the high bit saying that more follow) and the bytes. Blocks are
  // never moved, so growing the index copies no key; a key longer than a block has a block of its own.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = kBlockSize;         // bytes taken in the last block
  std::vector<uint64_t> addresses_;  // by the keys' numbers
  // Open addressing with linear probing. A slot is empty (0) or holds the key's number plus 1 in its
  // low 32 bits and the top 32 bits of the key's hash above them, so that most slots of other keys are
  // passed over without reading their bytes.
  std::vector<uint64_t> slots_;
};

}  // namespace tolvik
