/*
 * Folds the runs of one press into a single result, in list order, so a later delivered run
 * replaces the message and its facts follow the earlier ones.
 */
#include "ui/claim_pair_result.h"

namespace tolvik::ui {

ToolRun ClaimPairResult(const std::vector<receipt::ClaimRun>& runs) {
  ToolRun::Delivered shown;
  RunAccount account;
  for (const receipt::ClaimRun& run : runs) {
    const auto* delivered = run.run.As<ToolRun::Delivered>();
    if (!delivered) continue;
    shown.message = delivered->message;
    (run.kind == receipt::ClaimKind::Shaho ? shown.output1 : shown.output2) = run.OutputName();
    // Marked() gives a ToolRun of its own, whose facts can be moved out while `runs` stays
    // unchanged.
    ToolRun marked = run.Marked();
    for (AccountFact& fact : marked.account) account.push_back(std::move(fact));
  }
  if (shown.output1.empty() && shown.output2.empty()) return {};
  ToolRun result{std::move(shown)};
  result.account = std::move(account);
  return result;
}

}  // namespace tolvik::ui
