#pragma once
// The account of a converter-2 linkage run, in both layouts: the lines written, and the values the
// column checks emptied, counted by output column.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/run/run_account.h"

namespace tolvik::checkup {

class EmptiedValues {
 public:
  explicit EmptiedValues(size_t columns) : counts_(columns, 0) {}
  // A value of output column `column` that its check emptied.
  void Count(size_t column) { ++counts_[column]; }
  // "チェックで空にした値: <all>件", with an item "<column's header name>: <count>件" for every column
  // that lost a value, in column order; `header` is the output's header line, its names at commas.
  AccountFact Fact(std::u16string_view header) const;

 private:
  std::vector<uint64_t> counts_;
};

}  // namespace tolvik::checkup
