#pragma once
// A set of byte strings that costs a few bytes beyond the keys themselves: converter 1 keeps one
// entry per distinct patient of an FF file that may hold millions of lines, and nothing else.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tolvik::checkup {

class CompactKeySet {
 public:
  // Adds `key`; false when the set held it already.
  bool Insert(std::string_view key);
  size_t size() const { return size_; }

 private:
  // A key lies at an address: its block's index times kBlockSize plus its offset in the block.
  static constexpr size_t kBlockSize = size_t{1} << 20;

  uint64_t Store(std::string_view key);  // the new key's address
  std::string_view KeyAt(uint64_t address) const;
  void Grow();

  // Keys as a length (7 bits a byte, the high bit saying that more follow) and the bytes. Blocks are
  // never moved, so growing the set copies no key; a key longer than a block has a block of its own.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = kBlockSize;  // bytes taken in the last block
  // Open addressing with linear probing. A slot is empty (0) or holds the key's address plus 1 in
  // its low 40 bits and the top 24 bits of the key's hash above them, so that most slots of other
  // keys are passed over without reading their bytes.
  std::vector<uint64_t> slots_;
  size_t size_ = 0;
};

}  // namespace tolvik::checkup
