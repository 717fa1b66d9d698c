/*
 * Checks how GetCarte normalises a carte number and how NEW_HEADER splits into columns.
 */
#include "core/records/carte.h"

#include <gtest/gtest.h>

#include "checkup/new_header.h"
#include "core/records/comma.h"

namespace tolvik::checkup {
namespace {

TEST(GetCarte, DropsLeadingZerosOfNonZeroNumbersOnly) {
  // Zero, text with letters or a trailing space, and twenty nines, too large for 64 bits, come
  // back unchanged.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"000123", u"123"},
      {u"0000", u"0000"},
      {u"A12", u"A12"},
      {u"", u""},
      {u"12 ", u"12 "},
      {u"-007", u"-7"},
      {u"+5", u"5"},
      {u"09876543210", u"9876543210"},
      {u"99999999999999999999", u"99999999999999999999"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GetCarte(in), out);
}

TEST(NewHeader, HasOneHundredColumnsWithTheEmptySeventeenth) {
  std::vector<std::u16string> names;
  GetCommaTxt(std::u16string_view(NEW_HEADER), names);
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names[0], u"カルテ番号");
  EXPECT_EQ(names[16], u"");
  // The 13th and 91st columns share a title, so a title alone does not identify a column.
  EXPECT_EQ(names[12], names[90]);
  EXPECT_EQ(names[99], u"患者の状態（別表第８の３）《H》");
}

}  // namespace
}  // namespace tolvik::checkup
