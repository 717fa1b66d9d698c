#include "core/run/path_box.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// A box of blanks is no choice; any other text names its path exactly as typed, blanks included, so
// the run opens what the box shows (and its missing-file warning speaks of that).
TEST(PathBox, BlankOnlyForNothingButBlanksAndThePathAsTyped) {
  const std::tuple<std::u16string, bool, std::u16string> cases[] = {
      {u"", true, u""},
      {u" \t\u3000", false, u" \t\u3000"},  // an ideographic space is a character of a name
      {u"  ", true, u"  "},
      {u" 社保.UKE ", false, u" 社保.UKE "},
  };
  for (const auto& [typed, blank, path] : cases) {
    PathBox box(typed);
    EXPECT_EQ(box.Blank(), blank) << ToUtf8(typed);
    EXPECT_EQ(FromPath(box.Path()), path);
    EXPECT_EQ(box.Text(), typed);
  }
}

}  // namespace
}  // namespace tolvik
