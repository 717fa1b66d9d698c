// claim-kind FILE: the test the main window applies to a chosen claim file.

#include "cli/command.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::cli {
namespace {

int RunClaimKind(Invocation& inv) {
  switch (receipt::SelectionTest(ToPath(inv.args[0]))) {
    case receipt::SelectionKind::Shaho:
      inv.Print(u"社保");
      return 0;
    case receipt::SelectionKind::Kokuho:
      inv.Print(u"国保");
      return 0;
    default:
      inv.Warn(u"社保のレセ電データでも国保のレセ電データでもありません。");
      return 1;
  }
}

const Registrar kClaimKind{{
    "claim-kind",
    "Tell a claim file (.UKE) as 社保 or 国保 by the 4th character of its first line",
    {},
    {{"FILE", "the claim file"}},
    RunClaimKind,
}};

}  // namespace
}  // namespace tolvik::cli
