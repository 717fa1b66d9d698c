/*
 * Tests that Printable replaces control characters, line and paragraph separators and lone
 * surrogates by their code in angle brackets, as in <U+000D>, and leaves other text alone.
 */
#include "core/text/printable.h"

#include <gtest/gtest.h>

#include "core/text/utf.h"

namespace tolvik {
namespace {

TEST(Printable, ControlCharactersAndLoneSurrogatesAreNamed) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"plain 社保.UKE", u"plain 社保.UKE"},
      {std::u16string(u"a\0b", 3), u"a<U+0000>b"},
      {u"line\r\nbreak", u"line<U+000D><U+000A>break"},
      {u"\x1F\x7F\x80\x9F\xA0", u"<U+001F><U+007F><U+0080><U+009F>\u00A0"},
      {u"\u2028\u2029", u"<U+2028><U+2029>"},
      {u"\U0001F600", u"\U0001F600"},  // a pair is a character
      {u"x\xD800y\xDC00", u"x<U+D800>y<U+DC00>"},
      {u"C:\\x01\\a", u"C:\\x01\\a"},  // a Windows path stays as it is
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(Printable(text), shown) << ToUtf8(shown);
    // A second pass must change nothing: the names it puts in are plain ASCII, so text may be
    // passed through twice.
    EXPECT_EQ(Printable(Printable(text)), shown) << ToUtf8(shown);
  }
}

}  // namespace
}  // namespace tolvik
