// claim-kind FILE: the test the main window applies to a chosen claim file.

#include "cli/command.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::cli {
namespace {

// The two known kinds become chosen texts, and any other result of the selection test falls to the
// default and becomes a refusal. A kind added to the enum is therefore refused here until it gets
// a case of its own.
Choice<std::u16string> KindOf(const std::filesystem::path& file) {
  switch (receipt::SelectionTest(file)) {
    case receipt::SelectionKind::Shaho:
      return Choice<std::u16string>::Chosen(u"社保");
    case receipt::SelectionKind::Kokuho:
      return Choice<std::u16string>::Chosen(u"国保");
    default:
      return Choice<std::u16string>::Refused(u"社保のレセ電データでも国保のレセ電データでもありません。");
  }
}

void RunClaimKind(Invocation& inv) {
  inv.Answer(KindOf(ToPath(inv.args[0])));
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
