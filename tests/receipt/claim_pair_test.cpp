/*
 * Checks RunClaimPair, which hands two claim paths to a tool in order and returns a ClaimRun for
 * each. The tests pass a lambda around Conv or Conv2 on one ClaimFolder, so both runs write to the
 * same folder and the lambda can note the calls. A refusal such as a missing file lets the second
 * run go ahead, while an Error ends the pair at once and leaves what the first run wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "claim_fixture.h"
#include "core/files/error.h"
#include "receipt/claim_tools.h"
#include "support/outcome.h"

namespace tolvik::receipt {
namespace {

using namespace test;
using ::testing::ElementsAre;

const std::string kShaho = Crlf({"IR,1,13,1,1,00,A,50712,00,1"});
const std::string kKokuho = Crlf({"IR,2,13,1,1,00,A,50712,00,1"});
// The IR record equals that of kKokuho, so the KO record of two fields is what makes Conv throw.
const std::string kShort = Crlf({"IR,2,13,1,1,00,A,50712,00,1", "KO,1"});

TEST(RunClaimPair, RunsShahoThenKokuhoAndAWarningGoesOn) {
  ClaimFolder f;
  std::vector<std::filesystem::path> seen;
  auto tool = [&](const std::filesystem::path& p) {
    seen.push_back(p);
    return Conv(f.ws, p);
  };
  auto kokuho = f.Input("k.UKE", kKokuho);
  auto runs = RunClaimPair({}, kokuho, tool);
  // The empty path is not skipped: the tool gets it and gives the refusal itself.
  EXPECT_THAT(seen, ElementsAre(std::filesystem::path(), kokuho));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(tolvik::test::Refusal(runs[0].run), u"ファイルがありません。");
  EXPECT_EQ(runs[1].OutputName(), u"50712_2.UKE");
  EXPECT_EQ(runs[1].kind, ClaimKind::Kokuho);
}

TEST(RunClaimPair, AnErrorStopsTheRunAndTheFirstOutcomeIsKept) {
  {  // in the 社保 file: the 国保 file is not processed
    ClaimFolder f;
    int calls = 0;
    auto tool = [&](const std::filesystem::path& p) {
      ++calls;
      return Conv(f.ws, p);
    };
    EXPECT_THROW(RunClaimPair(f.Input("s.UKE", kShort), f.Input("k.UKE", kKokuho), tool), Error);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.Outputs().empty());
  }
  {  // in the 国保 file: the 社保 output stays and was handed on before the error
    ClaimFolder f;
    std::vector<std::u16string> done;
    auto tool = [&](const std::filesystem::path& p) { return Conv2(f.ws, p, {}); };
    // Filled while the pair runs, because the throw below means no list of runs is returned to
    // look at.
    auto record = [&](const ClaimRun& run) { done.push_back(run.OutputName()); };
    std::string shortRe = Crlf({"IR,2,13,1,1,00,A,50712", "RE,1"});
    EXPECT_THROW(RunClaimPair(f.Input("s.UKE", kShaho), f.Input("k.UKE", shortRe), tool, record), Error);
    EXPECT_THAT(done, ElementsAre(u"(50712提出_社保)RECEIPTC.uke"));
    EXPECT_THAT(f.Outputs(), ElementsAre(u"(50712提出_社保)RECEIPTC.uke"));
  }
}

TEST(RunClaimPair, TwoShahoFilesOfOneMonthShareTheirName) {
  ClaimFolder f;
  auto first = f.Input("a.UKE", kShaho);
  auto second = f.Input("b.UKE", Crlf({"IR,1,13,1,1,00,A,50712,00,1", "SI,2"}));
  auto runs = RunClaimPair(first, second, [&](const std::filesystem::path& p) { return Conv(f.ws, p); });
  EXPECT_EQ(runs[0].kind, ClaimKind::Shaho);
  EXPECT_EQ(runs[1].kind, ClaimKind::Shaho);
  // Only the second input holds SI,2, so finding it here shows that the second run overwrote the
  // output of the first.
  EXPECT_EQ(
      f.Output(u"50712_1.UKE"),
      Crlf({"IR,1,13,1,0123456,00," + tolvik::test::Sjis(u"KAVELクリニック") + ",50712,00,012-345-6789", "SI,2"}));
}

}  // namespace
}  // namespace tolvik::receipt
