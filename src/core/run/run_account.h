#pragma once
// What a run did, told in a few facts from counts the tool has in hand: records read and written and
// what the tool's rule changed. The result window shows it under its message and tolvik-cli prints it
// on request (--summary); neither changes a byte of any output. A fact that stands for a list (the
// numbers a replacement found no definition for) carries the list, for a details view.

#include <string>
#include <vector>

namespace tolvik {

struct AccountFact {
  std::u16string text;                // one line, e.g. "レセプト: 120件"
  std::vector<std::u16string> items;  // the list behind the fact, in the order met; usually empty
};

using RunAccount = std::vector<AccountFact>;

}  // namespace tolvik
