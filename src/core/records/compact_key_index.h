#pragma once
// Byte strings held at a few bytes beyond their own: the streamed tools keep one entry per distinct
// patient or definition of files that may hold millions of lines (converter 1's numbers already
// written, the health-checkup list's patients, the replace tools' definitions, the postal-code
// conversion's data ids, the receipt list), and nothing else of them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvik {

// Byte strings numbered in the order they were added, each stored once as its length and bytes; a
// string may carry a second one behind it (a key its value), which costs no address of its own.
class CompactStrings {
 public:
  uint32_t Add(std::string_view bytes, std::string_view second = {});  // the new string's number
  std::string_view operator[](uint32_t index) const { return At(addresses_[index]); }
  std::string_view Second(uint32_t index) const;
  // String `index` with another second one (stored anew: the old pair's bytes stay unused).
  void SetSecond(uint32_t index, std::string_view second);
  size_t size() const { return addresses_.size(); }
  bool empty() const { return addresses_.empty(); }
  void clear();

 private:
  // A string lies at an address: its block's index times kBlockSize plus its offset in the block.
  static constexpr size_t kBlockSize = size_t{1} << 20;

  uint64_t Store(std::string_view bytes, std::string_view second);
  std::string_view At(uint64_t address) const;

  // Strings as a length (7 bits a byte, the high bit saying that more follow) and the bytes. Blocks
  // are never moved, so growing copies no string; a string longer than a block has a block of its own.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = kBlockSize;         // bytes taken in the last block
  std::vector<uint64_t> addresses_;  // by the strings' numbers
};

// Distinct byte-string keys numbered in the order they were first added. With KeyCase::IgnoreAscii two
// keys that differ only in the case of ASCII letters are one key (the first one added is kept as it
// was written): on UTF-8 that is the program's one case fold, AsciiUpper, on the text.
enum class KeyCase { Exact, IgnoreAscii };

class CompactKeyIndex {
 public:
  explicit CompactKeyIndex(KeyCase keyCase = KeyCase::Exact) : keyCase_(keyCase) {}

  struct Entry {
    uint32_t index;  // the key's number: 0 for the first key added, and so on
    bool added;      // false when the key was there already
  };
  // A new key is stored with `value`; a key that is there keeps its value.
  Entry Insert(std::string_view key, std::string_view value = {});
  // The key's number, when it is there.
  std::optional<uint32_t> Find(std::string_view key) const;
  std::string_view Key(uint32_t index) const { return keys_[index]; }
  std::string_view Value(uint32_t index) const { return keys_.Second(index); }
  void SetValue(uint32_t index, std::string_view value) { keys_.SetSecond(index, value); }
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  void clear();

 private:
  void Grow();
  uint64_t Hash(std::string_view key) const;
  bool Same(std::string_view a, std::string_view b) const;

  KeyCase keyCase_;
  CompactStrings keys_;
  // Open addressing with linear probing. A slot is empty (0) or holds the key's number plus 1 in its
  // low 32 bits and the top 32 bits of the key's hash above them, so that most slots of other keys are
  // passed over without reading their bytes.
  std::vector<uint64_t> slots_;
};

}  // namespace tolvik
