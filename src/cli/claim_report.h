#pragma once
// How the claim-file commands report one file's run: the output's path on stdout, or the warning
// that stopped it on stderr (exit status 1).

#include "cli/command.h"
#include "core/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::cli {

inline void ReportClaimRun(Invocation& inv, const receipt::ClaimRun& run) {
  if (run.warning)
    inv.Warn(*run.warning);
  else
    inv.Wrote(ToPath(run.OutputName()));
}

}  // namespace tolvik::cli
