#include "core/run/run_account.h"

#include <bit>
#include <cstring>

#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

AccountFact CountFact(std::u16string_view what, uint64_t count) {
  const std::string digits = std::to_string(count);
  std::u16string text(what);
  text += u": ";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += u',';
    text += static_cast<char16_t>(digits[i]);
  }
  return {text + u"件", {}};
}

AccountFact LeftOutFact(std::u16string_view rule, uint64_t count) {
  return CountFact(u"除いた行（" + std::u16string(rule) + u"）", count);
}

AccountFact ListFact(std::u16string_view what, std::vector<std::u16string> items) {
  AccountFact fact = CountFact(what, items.size());
  fact.items = std::move(items);
  return fact;
}

namespace {

uint64_t Word(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

template <class Slot>
bool SameSlot(const Slot& a, const Slot& b) {
  static_assert(sizeof(Slot) == 16);
  return Word(a.data()) == Word(b.data()) && Word(a.data() + 8) == Word(b.data() + 8);
}

// The ASCII small letters of eight bytes as capitals (AsciiUpper on each byte), all at once.
uint64_t AsciiUpperBytes(uint64_t w) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const uint64_t low7 = w & ~kHigh;
  const uint64_t fromA = (low7 + 0x1F1F1F1F1F1F1F1Fu) & kHigh;  // at least 'a'
  const uint64_t pastZ = (low7 + 0x0505050505050505u) & kHigh;  // past 'z'
  return w - ((fromA & ~pastZ & ~w & kHigh) >> 2);              // 0x80 >> 2 is the 0x20 between cases
}

template <class Slot>
size_t SlotHash(const Slot& slot) {
  uint64_t h = Word(slot.data()) * 0x9E3779B97F4A7C15u;
  h ^= (Word(slot.data() + 8) * 0xC2B2AE3D27D4EB4Fu) >> 7;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93u;
  return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace

void FirstMetList::Add(std::string_view bytes, TextEncoding encoding) {
  if (!bytes.empty() && bytes.size() <= kShort && (encoding == TextEncoding::Cp932 || encoding == TextEncoding::Utf8)) {
    uint64_t words[2] = {0, 0};
    if (std::endian::native == std::endian::little && bytes.size() >= 8) {
      // The first eight bytes, and the rest from the last eight (which overlap them): two loads.
      words[0] = Word(bytes.data());
      words[1] = bytes.size() == 8 ? 0 : Word(bytes.data() + bytes.size() - 8) >> (8 * (16 - bytes.size()));
    } else {
      std::memcpy(words, bytes.data(), bytes.size());
    }
    if (((words[0] | words[1]) & 0x8080808080808080u) == 0) {
      Slot text;
      std::memcpy(text.data(), words, sizeof words);
      text[kShort] = static_cast<char>(bytes.size());
      AddShort(text);
      return;
    }
  }
  AddKey(TextKey(bytes, encoding, scratch_));
}

void FirstMetList::Add(std::u16string_view text) {
  AddKey(TextKey(text, scratch_));
}

void FirstMetList::AddKey(std::string_view utf8) {
  if (!utf8.empty() && utf8.size() <= kShort && IsAscii(utf8)) {
    Slot text{};
    std::memcpy(text.data(), utf8.data(), utf8.size());
    text[kShort] = static_cast<char>(utf8.size());
    AddShort(text);
    return;
  }
  Settle();  // the texts met before it are listed before it
  if (long_.Insert(utf8).added) met_.Add(utf8);
}

void FirstMetList::AddShort(const Slot& text) {
  // A file's lines of one patient stand together: the text just met again needs no look.
  if (SameSlot(text, last_)) return;
  last_ = text;
  if (waitingCount_ == kWaiting) {
    Place(waiting_[waitingFirst_]);
    waitingFirst_ = (waitingFirst_ + 1) % kWaiting;
    --waitingCount_;
  }
  Waiting& next = waiting_[(waitingFirst_ + waitingCount_) % kWaiting];
  next.text = text;
  next.key = text;
  if (keyCase_ == KeyCase::IgnoreAscii) {
    const uint64_t words[2] = {AsciiUpperBytes(Word(text.data())), AsciiUpperBytes(Word(text.data() + 8))};
    std::memcpy(next.key.data(), words, sizeof words);  // the length byte is no letter
  }
  next.hash = SlotHash(next.key);
  ++waitingCount_;
#if defined(__GNUC__)
  // A hint only: a table that grows before the text is placed puts it elsewhere.
  if (!slots_.empty()) __builtin_prefetch(&slots_[next.hash & (slots_.size() - 1)]);
#endif
}

void FirstMetList::Place(const Waiting& text) {
  // At most three slots in four taken, so that a probe ends soon.
  if ((shortCount_ + 1) * 4 > slots_.size() * 3) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = text.hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (SameSlot(slot, text.key)) return;
    if (slot[kShort] == 0) {
      slot = text.key;
      ++shortCount_;
      met_.Add({text.text.data(), static_cast<size_t>(text.text[kShort])});
      return;
    }
  }
}

void FirstMetList::Settle() {
  for (; waitingCount_ > 0; --waitingCount_) {
    Place(waiting_[waitingFirst_]);
    waitingFirst_ = (waitingFirst_ + 1) % kWaiting;
  }
}

void FirstMetList::Grow() {
  std::vector<Slot> slots(slots_.empty() ? 1024 : slots_.size() * 2);
  const size_t mask = slots.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot[kShort] == 0) continue;
    size_t i = SlotHash(slot) & mask;
    while (slots[i][kShort] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

std::vector<std::u16string> FirstMetList::Items() {
  Settle();
  std::vector<std::u16string> items;
  items.reserve(met_.size());
  for (uint32_t i = 0; i < met_.size(); ++i) items.push_back(FromUtf8(met_[i]));
  return items;
}

}  // namespace tolvik
