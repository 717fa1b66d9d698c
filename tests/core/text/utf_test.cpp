#include "core/text/utf.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(Utf8, EachIllFormedPartBecomesOneReplacementCharacter) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", u"aéあ\U0001F600"},
      {"\xE3\x81"
       "A",
       u"\uFFFDA"},                                       // a cut-off character, then ASCII kept
      {"\xF0\x9F\x98", u"\uFFFD"},                        // cut off at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong "/" is two bad bytes
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"\x80\xBF", u"\uFFFD\uFFFD"},  // continuation bytes alone
      {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFF"
       "b",
       u"\uFFFDb"},
      {std::string("\0z", 2), std::u16string(u"\0z", 2)},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FromUtf8(bytes), text) << bytes;
}

TEST(Utf8, WritesEveryCodePointAndALoneSurrogateAsReplacement) {
  EXPECT_EQ(ToUtf8(u"aéあ\U0001F600"), "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(std::u16string{u'x', char16_t(0xD800), u'y'}), "x\xEF\xBF\xBDy");
  const std::u16string all = u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

}  // namespace
}  // namespace tolvik
