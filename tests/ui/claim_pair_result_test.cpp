/*
 * Checks how ClaimPairResult joins two claim runs into one result. Wrote makes a run with an
 * output file and an account, and Texts reduces an account to its fact texts for comparison. The
 * cases go from both runs writing, through only the second, to neither.
 */
#include "ui/claim_pair_result.h"

#include <gtest/gtest.h>

#include "support/outcome.h"

namespace tolvik::ui::test {
namespace {

using receipt::ClaimKind;
using receipt::ClaimRun;

ClaimRun Wrote(std::u16string name, ClaimKind kind, RunAccount account) {
  ClaimRun run = ClaimRun::Wrote(std::move(name), kind, u"社保と国保の匿名化ファイルが作成されました");
  run.run.account = std::move(account);
  return run;
}

std::vector<std::u16string> Texts(const RunAccount& account) {
  std::vector<std::u16string> texts;
  for (const AccountFact& fact : account) texts.push_back(fact.text);
  return texts;
}

// The result window after a press of a claim-file run button: what this press wrote, each output in
// its kind's place, and both runs' accounts, each fact marked with its file's kind.
TEST(ClaimPairResult, ShowsWhatThePressWroteWithBothAccounts) {
  const ClaimRun shaho = Wrote(u"50712_1.UKE", ClaimKind::Shaho, {{u"レセプト: 3件", {}}});
  const ClaimRun kokuho =
      Wrote(u"50712_2.UKE", ClaimKind::Kokuho, {{u"レセプト: 5件", {}}, {u"除いた記録: 2件", {u"SJ", u"CO"}}});
  // Stands for a run that wrote no file.
  const ClaimRun refused = ClaimRun::Warning(u"ファイルがありません。");

  ToolRun both = ClaimPairResult({shaho, kokuho});
  EXPECT_EQ(tolvik::test::Message(both), u"社保と国保の匿名化ファイルが作成されました");
  EXPECT_EQ(tolvik::test::Output1(both), u"50712_1.UKE");
  EXPECT_EQ(tolvik::test::Output2(both), u"50712_2.UKE");
  EXPECT_EQ(Texts(both.account),
            (std::vector<std::u16string>{u"社保 レセプト: 3件", u"国保 レセプト: 5件", u"国保 除いた記録: 2件"}));
  // Index 2 is the second kokuho fact, after the single shaho one; the kind's mark goes on the
  // text and leaves the items unchanged.
  EXPECT_EQ(both.account[2].items, (std::vector<std::u16string>{u"SJ", u"CO"}));

  // With the refused run first, filling outputs in order of success would wrongly put 50712_2.UKE
  // in output 1.
  ToolRun kokuhoOnly = ClaimPairResult({refused, kokuho});
  EXPECT_EQ(tolvik::test::Output1(kokuhoOnly), u"");
  EXPECT_EQ(tolvik::test::Output2(kokuhoOnly), u"50712_2.UKE");
  EXPECT_EQ(Texts(kokuhoOnly.account), (std::vector<std::u16string>{u"国保 レセプト: 5件", u"国保 除いた記録: 2件"}));

  // Neither warning's text is carried over, since the joined run is Quiet.
  ToolRun none = ClaimPairResult({refused, refused});
  EXPECT_TRUE(none.As<ToolRun::Quiet>()) << "nothing written, nothing to show";
  EXPECT_TRUE(none.account.empty());
}

}  // namespace
}  // namespace tolvik::ui::test
