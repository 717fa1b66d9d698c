#include "core/run/run_account.h"

#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

AccountFact CountFact(std::u16string_view what, uint64_t count) {
  return {std::u16string(what) + u": " + IntText(static_cast<int64_t>(count)) + u"件", {}};
}

AccountFact LeftOutFact(std::u16string_view rule, uint64_t count) {
  return CountFact(u"除いた行（" + std::u16string(rule) + u"）", count);
}

AccountFact ListFact(std::u16string_view what, std::vector<std::u16string> items) {
  AccountFact fact = CountFact(what, items.size());
  fact.items = std::move(items);
  return fact;
}

std::vector<std::u16string> FirstMetList::Items() const {
  std::vector<std::u16string> items;
  items.reserve(texts_.size());
  for (uint32_t i = 0; i < texts_.size(); ++i) items.push_back(FromUtf8(texts_.Key(i)));
  return items;
}

}  // namespace tolvik
