#include "core/records/receipt_list.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(std::string_view bytes, ReceiptListKey rule) {
  Entries out;
  for (const auto& e : ReadReceiptList(bytes, rule)) out.emplace_back(e.key, std::string(e.carte));
  return out;
}

// The two key rules side by side: converter 2 meets numbers in canonical carte form and skips an
// empty key, the FF1 linkage keeps the number as written and maps the empty key too.
TEST(ReadReceiptList, TheTwoKeyRules) {
  struct Case {
    const char* what;
    std::string bytes;
    Entries canonical;
    Entries asWritten;
  };
  const Case cases[] = {
      {"leading zeros", " K1 ,a,b,c, 000123 \r\n", {{"123", "K1"}}, {{"000123", "K1"}}},
      {"signs", "K1,,,,+5\r\nK2,,,,-007\n", {{"5", "K1"}, {"-7", "K2"}}, {{"+5", "K1"}, {"-007", "K2"}}},
      {"zero and letters stay",
       "K1,,,,0000\rK2,,,,A12",
       {{"0000", "K1"}, {"A12", "K2"}},
       {{"0000", "K1"}, {"A12", "K2"}}},
      {"empty key", "K1,,,,  \r\n", {}, {{"", "K1"}}},
      {"quotes are ordinary", "\"K1\",,,,\"12\"\r\n", {{"\"12\"", "\"K1\""}}, {{"\"12\"", "\"K1\""}}},
      {"short and blank lines", "K1,,,12\r\n\r\n   \r\nK2,,,,7,x,y\r\n", {{"7", "K2"}}, {{"7", "K2"}}},
      {"CP932 key keeps its bytes",
       "\x82\x60,,,,\x82\x4F\x82\x50\r\n",
       {{"\x82\x4F\x82\x50", "\x82\x60"}},
       {{"\x82\x4F\x82\x50", "\x82\x60"}}},
      {"file order", "A,,,,1\r\nB,,,,01\r\n", {{"1", "A"}, {"1", "B"}}, {{"1", "A"}, {"01", "B"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes, ReceiptListKey::CanonicalCarte), c.canonical);
    EXPECT_EQ(Read(c.bytes, ReceiptListKey::AsWritten), c.asWritten);
  }
}

}  // namespace
}  // namespace tolvik
