#include "receipt/claim_tools.h"

namespace tolvik::receipt {

std::vector<ClaimRun> RunClaimPair(const std::filesystem::path& shaho, const std::filesystem::path& kokuho,
                                   const ClaimTool& tool, const std::function<void(const ClaimRun&)>& done) {
  std::vector<ClaimRun> runs;
  for (const auto* file : {&shaho, &kokuho}) {
    runs.push_back(tool(*file));  // an Error leaves here: the other file is not processed
    if (done) done(runs.back());
  }
  return runs;
}

}  // namespace tolvik::receipt
