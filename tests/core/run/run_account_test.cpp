#include "core/run/run_account.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/utf.h"

namespace tolvik {
namespace {

// One form for every tool: the count with a comma every three digits, "件" after it.
TEST(RunAccount, FactsInTheOneForm) {
  EXPECT_EQ(CountFact(u"書き出した行", 0).text, u"書き出した行: 0件");
  EXPECT_EQ(CountFact(u"書き出した行", 999).text, u"書き出した行: 999件");
  EXPECT_EQ(CountFact(u"書き出した行", 1000).text, u"書き出した行: 1,000件");
  EXPECT_EQ(CountFact(u"書き出した行", 12345678).text, u"書き出した行: 12,345,678件");
  EXPECT_EQ(LeftOutFact(u"空行", 1284).text, u"除いた行（空行）: 1,284件");
  const AccountFact list = ListFact(u"定義のないカルテ番号", {u"0000000999", u"b1"});
  EXPECT_EQ(list.text, u"定義のないカルテ番号: 2件");
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"0000000999", u"b1"}));
}

// Each text once, in the order first met, as first written: short and long texts, texts met again
// at once and much later, past the few that wait to be looked up and past the table's growth;
// letter case ignored only for ASCII letters where asked.
TEST(FirstMetList, KeepsEachTextOnceInTheOrderFirstMet) {
  FirstMetList exact;
  FirstMetList ignoring(KeyCase::IgnoreAscii);
  std::vector<std::u16string> expected;
  const std::string texts[] = {"a000000001",
                               "A000000001",
                               "a000000001",
                               "x",
                               "0123456789abcde",
                               "0123456789abcdef",  // one byte over the short ones
                               "\xE5\xB1\xB1",      // 山, not ASCII
                               "{`@[",
                               "{`@[",
                               "\xC3\xA9",
                               "\xC3\x89",
                               "{~",
                               "[^",
                               "`x",
                               "@X"};  // no pair of letters: four texts
  for (const std::string& text : texts) {
    exact.Add(text, TextEncoding::Utf8);
    ignoring.Add(text, TextEncoding::Utf8);
  }
  EXPECT_EQ(exact.Items(),
            (std::vector<std::u16string>{u"a000000001", u"A000000001", u"x", u"0123456789abcde", u"0123456789abcdef",
                                         u"山", u"{`@[", u"é", u"É", u"{~", u"[^", u"`x", u"@X"}));
  EXPECT_EQ(ignoring.Items(), (std::vector<std::u16string>{u"a000000001", u"x", u"0123456789abcde", u"0123456789abcdef",
                                                           u"山", u"{`@[", u"é", u"É", u"{~", u"[^", u"`x", u"@X"}));

  // Many numbers, each met three times far apart, and in another spelling of their bytes (CP932, text).
  FirstMetList many(KeyCase::IgnoreAscii);
  for (int round = 0; round < 3; ++round)
    for (int n = 0; n < 5000; ++n) {
      const std::string number = "k" + std::to_string(n * 7919 % 100000);
      if (round == 0) expected.push_back(FromUtf8(number));
      if (round == 1)
        many.Add(FromUtf8(number));
      else
        many.Add(round == 0 ? number : "K" + number.substr(1), TextEncoding::Cp932);
    }
  EXPECT_EQ(many.Items(), expected);
}

}  // namespace
}  // namespace tolvik
