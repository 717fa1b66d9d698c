/*
 * Turns the per-column tallies of emptied values into one account fact: their total, then an item
 * for each column with a nonzero tally, named by walking the header in step with the tallies.
 */
#include "checkup/linkage_account.h"

#include <numeric>
#include <string>

namespace tolvik::checkup {

AccountFact EmptiedValues::Fact(std::u16string_view header) const {
  AccountFact fact = CountFact(u"チェックで空にした値", std::accumulate(counts_.begin(), counts_.end(), uint64_t{0}));
  size_t start = 0;
  for (size_t column = 0; column < counts_.size(); ++column) {
    const size_t comma = header.find(u',', start);
    const std::u16string_view name = header.substr(start, comma == header.npos ? header.npos : comma - start);
    // Once the names run out, the search starts at the header's end, so further columns get an
    // empty name.
    start = comma == header.npos ? header.size() : comma + 1;
    if (counts_[column] > 0) fact.items.push_back(CountFact(name, counts_[column]).text);
  }
  return fact;
}

}  // namespace tolvik::checkup
