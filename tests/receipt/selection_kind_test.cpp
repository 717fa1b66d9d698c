#include <gtest/gtest.h>

#include "claim_fixture.h"
#include "core/files/error.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {
namespace {

using tolvik::test::Sjis;

TEST(SelectionTest, FourthCharacterOfTheFirstLine) {
  const std::pair<std::string, SelectionKind> cases[] = {
      {"IR,1,13,1\r\nRE,2\r\n", SelectionKind::Shaho},
      {"IR,2,13,1\r\n", SelectionKind::Kokuho},
      {"IR,2", SelectionKind::Kokuho},
      {"XX,1", SelectionKind::Shaho},  // only the character counts, not the record
      {"IR,3,13\r\n", SelectionKind::Neither},
      {"IR,\r\nIR,1", SelectionKind::Neither},  // a first line shorter than four characters
      {"\r\nIR,1", SelectionKind::Neither},
      {"\xEF\xBB\xBFIR,2,13\r\n", SelectionKind::Kokuho},  // the loader drops the mark
      {std::string("\xFF\xFEI\0R\0,\0"
                   "1\0",
                   10),
       SelectionKind::Shaho},
      {Sjis(u"あいう1"), SelectionKind::Shaho},  // characters, not bytes
      {"IR\r,2", SelectionKind::Neither},        // a lone CR ends the line too
  };
  for (const auto& [bytes, kind] : cases) {
    test::ClaimFolder f;
    EXPECT_EQ(SelectionTest(f.Input("c.UKE", bytes)), kind) << bytes;
  }
}

TEST(SelectionTest, FileWithoutALineOrUnreadableIsAnError) {
  test::ClaimFolder f;
  EXPECT_THROW(SelectionTest(f.Input("empty.UKE", "")), Error);
  EXPECT_THROW(SelectionTest(f.dir / "none.UKE"), Error);
}

}  // namespace
}  // namespace tolvik::receipt
