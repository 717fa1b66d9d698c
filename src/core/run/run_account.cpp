#include "core/run/run_account.h"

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

std::vector<std::u16string> FirstMetList::Items() const {
  std::vector<std::u16string> items;
  items.reserve(texts_.size());
  for (uint32_t i = 0; i < texts_.size(); ++i) items.push_back(FromUtf8(texts_.Key(i)));
  return items;
}

}  // namespace tolvik
