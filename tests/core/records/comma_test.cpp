#include "core/records/comma.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Fields = std::vector<std::u16string>;
using ::testing::ElementsAreArray;

struct CommaCase {
  std::u16string line;
  Fields fields;
};

TEST(GetCommaTxt, SplitsAtEveryCommaAndDropsQuotes) {
  const CommaCase cases[] = {
      {u"", {u""}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"\"x,y\",z", {u"x", u"y", u"z"}},
      {u"a\"\"b", {u"ab"}},
      {u" a , b ", {u" a ", u" b "}},
      {u"RE,1,\u3000\u540d", {u"RE", u"1", u"\u3000\u540d"}},
  };
  for (const auto& c : cases) {
    Fields out;
    EXPECT_TRUE(GetCommaTxt(c.line, out));
    EXPECT_THAT(out, ElementsAreArray(c.fields));
  }
}

TEST(GetCommaTxt, AppendsToWhatTheListHolds) {
  Fields out;
  GetCommaTxt(u"a,b", out);
  GetCommaTxt(u"c", out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a", u"b", u"c"}));
}

TEST(GetCommaTxt, RawBytesKeepDoubleByteCharacters) {
  // 0x95 0x5C is a CP932 character whose second byte is "\"; the split must not touch it.
  std::vector<std::string> out;
  GetCommaTxt(std::string_view("IR,\x95\x5C,\"q\""), out);
  EXPECT_THAT(out, ElementsAreArray(std::vector<std::string>{"IR", "\x95\x5C", "q"}));
}

TEST(CommaText, JoinQuotesOnlyWhereNeeded) {
  const std::pair<Fields, std::u16string> cases[] = {
      {{u"IR", u"1", u""}, u"IR,1,"},
      {{u"a b"}, u"\"a b\""},
      {{u""}, u"\"\""},
      {{u"", u""}, u","},
      {{u"x,y", u"z"}, u"\"x,y\",z"},
      {{u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
      {{u"tab\there"}, u"\"tab\there\""},
      {{u"\u3000\u540d"}, u"\u3000\u540d"},  // a full-width space needs no quotes
  };
  for (const auto& [fields, line] : cases) EXPECT_EQ(CommaText(fields), line);
}

TEST(CommaText, SplitReadsQuotesAndBlanks) {
  const CommaCase cases[] = {
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"\"x,y\",z", {u"x,y", u"z"}},
      {u"a b,c", {u"a", u"b", u"c"}},
      {u"a , b", {u"a", u"b"}},
      {u"  lead", {u"lead"}},
      {u"\"un\"\"quote\"", {u"un\"quote"}},
      {u"\"open,rest", {u"open,rest"}},
      {u"\"q\"x,y", {u"q", u"x", u"y"}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    Fields out{u"stale"};
    SplitCommaText(c.line, out);
    EXPECT_THAT(out, ElementsAreArray(c.fields)) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(CommaText, SplitTreatsNulLikeABlankAndEnds) {
  Fields out;
  SplitCommaText(std::u16string(u"a\0b,c", 5), out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a", u"b", u"c"}));
}

TEST(Delimited, StrictTabSplitKeepsBlanks) {
  Fields out;
  SplitDelimited<char16_t>(u"a b\t\tc ", u'\t', true, out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a b", u"", u"c "}));
  EXPECT_EQ(JoinDelimited<char16_t>({u"a b", u"c\td"}, u'\t', true), u"a b\t\"c\td\"");
}

TEST(Delimited, JoinThenSplitGivesTheFieldsBack) {
  const Fields fields{u"", u"a b", u"x\"y", u"1,2", u"\u540d"};
  Fields back;
  SplitCommaText(CommaText(fields), back);
  EXPECT_THAT(back, ElementsAreArray(fields));
}

}  // namespace
}  // namespace tolvik
