#include "core/records/receipt_list.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The map's entries: each number's text in UTF-8 with the carte number of its last line.
Entries Read(std::string_view bytes, ReceiptListKey rule) {
  Entries out;
  const ReceiptListMap map(bytes, rule);
  for (size_t k = 0; k < map.size(); ++k) {
    const auto [number, carte] = map.Entry(k);
    out.emplace_back(number, carte);
    EXPECT_EQ(map.Find(number, TextEncoding::Utf8), carte);
  }
  return out;
}

// The two key rules side by side: converter 2 meets numbers in canonical carte form and skips an
// empty key, the FF1 linkage keeps the number as written and maps the empty key too.
TEST(ReceiptListMap, TheTwoKeyRules) {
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
      {"full-width digits are no number",
       "\x82\x60,,,,\x82\x4F\x82\x50\r\n",
       {{"\xEF\xBC\x90\xEF\xBC\x91", "\x82\x60"}},
       {{"\xEF\xBC\x90\xEF\xBC\x91", "\x82\x60"}}},
      {"a later line of a number wins", "A,,,,1\r\nB,,,,01\r\n", {{"1", "B"}}, {{"1", "A"}, {"01", "B"}}},
      {"two spellings of one character are one number",
       "A,,,,\x87\x9A\r\nB,,,,\xFA\x5B\r\n",
       {{"\xE2\x88\xB5", "B"}},
       {{"\xE2\x88\xB5", "B"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes, ReceiptListKey::CanonicalCarte), c.canonical);
    EXPECT_EQ(Read(c.bytes, ReceiptListKey::AsWritten), c.asWritten);
  }
}

}  // namespace
}  // namespace tolvik
