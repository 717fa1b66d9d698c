/*
 * Tests StrConv, which converts text between full and half width, upper and lower case, and the
 * two kana, and the flag set TConversions that selects the conversions. Flags can be joined with |
 * when they do not contradict each other. An empty result also stands for failure, so a caller
 * cannot tell it from empty input by the result alone.
 */
#include "core/text/str_conv.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using enum TConversion;

TEST(StrConv, WideAndNarrowFollowTheFullwidthForms) {
  const std::pair<std::u16string, std::u16string> pairs[] = {
      {u"123", u"１２３"},
      {u"Az !~\\\"'", u"Ａｚ\u3000！～＼＂＇"},
      {u"ｱｲｳｴｵｶｷｸｹｺ", u"アイウエオカキクケコ"},
      {u"ｶﾞｷﾞﾊﾟﾋﾟｳﾞﾄﾞ", u"ガギパピヴド"},
      {u"ﾃｽﾄ｡｢｣､･ｰ", u"テスト。「」、・ー"},
      {u"ｧｯｬ", u"ァッャ"},
      {u"\u00A2\u00A5\u20A9", u"\uFFE0\uFFE5\uFFE6"},
      {u"\uFFE9\uFFED", u"\u2190\u25A0"},
      {u"\uFFA1\uFFC2", u"\u3131\u314F"},
  };
  for (const auto& [narrow, wide] : pairs) {
    // Each pair is checked in both directions, so the list can hold only text that survives the
    // round trip.
    EXPECT_EQ(StrConv(narrow, Wide), wide);
    EXPECT_EQ(StrConv(wide, Narrow), narrow);
  }
}

TEST(StrConv, MarksThatCannotCombineStayMarks) {
  // ｱ has no voiced form, so its mark becomes a full-width character of its own. ﾏ takes neither
  // of the two marks after it.
  EXPECT_EQ(StrConv(u"ｱﾞﾏﾟﾞ", Wide), u"ア゛マ゜゛");
  EXPECT_EQ(StrConv(u"漢字あ", Wide), u"漢字あ");
  EXPECT_EQ(StrConv(u"漢字あ", Narrow), u"漢字あ");
}

TEST(StrConv, CaseAndKana) {
  EXPECT_EQ(StrConv(u"abcＡｂｃ", UpperCase), u"ABCＡＢＣ");
  EXPECT_EQ(StrConv(u"ABCÄ", LowerCase), u"abcä");
  EXPECT_EQ(StrConv(u"ひらがなゝ", Katakana), u"ヒラガナヽ");
  EXPECT_EQ(StrConv(u"カタカナヴ", Hiragana), u"かたかなゔ");
  // Half-width katakana reaches hiragana through its full-width form: ｶ, カ, か.
  EXPECT_EQ(StrConv(u"ｶﾀｶﾅ", Wide | Hiragana), u"かたかな");
  EXPECT_EQ(StrConv(u"かな", Katakana | Narrow), u"ｶﾅ");
  EXPECT_EQ(StrConv(u"abc", Wide | UpperCase), u"ＡＢＣ");
}

TEST(StrConv, FailsOnEmptyTooLongAndContradictions) {
  EXPECT_EQ(StrConv(u"", Wide), u"");
  EXPECT_EQ(StrConv(std::u16string(2000, u'a'), Wide), u"");
  EXPECT_EQ(StrConv(std::u16string(1024, u'a'), Wide).size(), 1024u);
  // Narrowing voiced kana doubles their length: the limit counts the result.
  EXPECT_EQ(StrConv(std::u16string(600, u'ガ'), Narrow), u"");
  // 512 voiced kana become 1024 units, just within the limit; the 600 above would become 1200.
  EXPECT_EQ(StrConv(std::u16string(512, u'ガ'), Narrow).size(), 1024u);
  EXPECT_EQ(StrConv(u"a", UpperCase | LowerCase), u"");
  EXPECT_EQ(StrConv(u"a", Wide | Narrow), u"");
  EXPECT_EQ(StrConv(u"a", Katakana | Hiragana), u"");
}

TEST(TConversions, OneBitPerMemberInDeclarationOrder) {
  EXPECT_EQ(TConversions(UpperCase).bits(), 1);
  EXPECT_EQ(TConversions(Hiragana).bits(), 32);
  // 12 is 4 + 8, the bits of Wide and Narrow. Moving a member of the enum would change these
  // values.
  EXPECT_EQ((Wide | Narrow).bits(), 12);
  EXPECT_TRUE((Wide | Katakana).Has(Katakana));
  EXPECT_FALSE(TConversions(Wide).Has(Narrow));
}

}  // namespace
}  // namespace tolvik
