#pragma once
// What a run did, told in a few facts from counts the tool has in hand: records read and written and
// what the tool's rule changed. The result window shows it under its message and tolvik-cli prints it
// on request (--summary); neither changes a byte of any output. A fact that stands for a list (the
// numbers a replacement found no definition for) carries the list, for a details view.
//
// Every tool words its facts in one form, made here: "<what>: <count>件" (the count with a comma every
// three digits, as staff read figures), "除いた行（<rule>）: <count>件" for lines a rule left out, and a
// list's count with the list behind it. A tool tells what it read and wrote, then what its rule
// changed and what it left out. The words themselves stay beside the code that counts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/compact_key_index.h"
#include "core/text/encoding.h"

namespace tolvik {

struct AccountFact {
  std::u16string text;                // one line, e.g. "レセプト: 120件"
  std::vector<std::u16string> items;  // the list behind the fact, in the order met; usually empty

  bool operator==(const AccountFact&) const = default;
};

using RunAccount = std::vector<AccountFact>;

// What most tools tell first: the lines they wrote (a header line aside where they write one of their
// own), or the patients where each line written is one patient.
inline constexpr char16_t kLinesWrittenFact[] = u"書き出した行";
inline constexpr char16_t kPatientsWrittenFact[] = u"書き出した患者";

// "<what>: <count>件", e.g. "書き出した行: 1,284件".
AccountFact CountFact(std::u16string_view what, uint64_t count);
// Lines that `rule` left out of the output: "除いた行（<rule>）: <count>件".
AccountFact LeftOutFact(std::u16string_view rule, uint64_t count);
// "<what>: <number of items>件", the items behind it.
AccountFact ListFact(std::u16string_view what, std::vector<std::u16string> items);

// Texts kept once each, in the order first met: the list behind a fact such as the numbers without a
// definition, which a tool adds to from its per-line loop, where a file may meet tens of thousands
// of distinct numbers a million times. A short ASCII text (up to 15 bytes, as the numbers are) is
// held in its slot of an open-addressing table and any other in a CompactKeyIndex. The text just
// added is not looked up again (a patient's lines stand together), and a short text waits a few more
// texts before it is looked up, its slot fetched from memory meanwhile, so that a lookup does not
// stall the loop. With KeyCase::IgnoreAscii two texts that differ only in the case of ASCII letters
// are one, listed as first written.
class FirstMetList {
 public:
  explicit FirstMetList(KeyCase keyCase = KeyCase::Exact) : keyCase_(keyCase), long_(keyCase) {}
  // The text of `bytes` read in `encoding`, held as its TextKey; an ASCII text of CP932 or UTF-8
  // bytes is taken as it stands, without a look at its bytes one by one.
  void Add(std::string_view bytes, TextEncoding encoding);
  void Add(std::u16string_view text);
  // The texts, each once, in the order first met (the waiting ones looked up first).
  std::vector<std::u16string> Items();

 private:
  static constexpr size_t kShort = 15;
  static constexpr size_t kWaiting = 4;
  // A short text's bytes, zero after them, and in the last byte its length; a slot of length 0 is empty.
  using Slot = std::array<char, kShort + 1>;
  struct Waiting {
    Slot key;   // folded where case is ignored
    Slot text;  // as written
    size_t hash;
  };
  void AddKey(std::string_view utf8);  // a TextKey
  void AddShort(const Slot& text);     // an ASCII TextKey of at most kShort bytes
  void Place(const Waiting& text);
  void Settle();  // looks up every waiting text, in order
  void Grow();

  KeyCase keyCase_;
  CompactStrings met_;  // every text in the order first met, as first written
  std::vector<Slot> slots_;
  size_t shortCount_ = 0;
  CompactKeyIndex long_;
  std::string scratch_;
  Slot last_{};                            // the short text added last (length 0: none)
  std::array<Waiting, kWaiting> waiting_;  // a ring, its oldest at waitingFirst_
  size_t waitingFirst_ = 0;
  size_t waitingCount_ = 0;
};

}  // namespace tolvik
