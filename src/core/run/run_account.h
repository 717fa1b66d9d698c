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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/compact_key_index.h"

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
// definition. Each is held once as its UTF-8 key (a TextKey), so a file that meets one number a
// million times keeps it once and allocates nothing for the repeats.
class FirstMetList {
 public:
  explicit FirstMetList(KeyCase keyCase = KeyCase::Exact) : texts_(keyCase) {}
  void Add(std::string_view utf8) { texts_.Insert(utf8); }
  size_t size() const { return texts_.size(); }
  std::vector<std::u16string> Items() const;

 private:
  CompactKeyIndex texts_;
};

}  // namespace tolvik
