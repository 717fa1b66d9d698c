/*
 * Runs one claim tool over two files in a fixed order and can prefix a run's account facts with
 * its file's kind.
 */
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

ToolRun ClaimRun::Marked() const {
  ToolRun marked = run;
  const std::u16string_view mark = kind == ClaimKind::Shaho ? u"社保 " : u"国保 ";
  for (AccountFact& fact : marked.account) fact.text.insert(0, mark);
  return marked;
}

std::vector<ClaimRun> RunClaimPair(const std::filesystem::path& shaho, const std::filesystem::path& kokuho,
                                   const ClaimTool& tool, const std::function<void(const ClaimRun&)>& done) {
  std::vector<ClaimRun> runs;
  for (const auto* file : {&shaho, &kokuho}) {
    runs.push_back(tool(*file));  // an Error leaves here: the other file is not processed
    // The reference holds only during the call: the next push_back may move the runs.
    if (done) done(runs.back());
  }
  return runs;
}

}  // namespace tolvik::receipt
