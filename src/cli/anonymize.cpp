// anonymize SHAHO KOKUHO: the anonymizer on both claim files, as the main window runs it.

#include "cli/command.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::cli {
namespace {

void RunAnonymize(Invocation& inv) {
  receipt::RunClaimPair(
      ToPath(inv.args[0]), ToPath(inv.args[1]),
      [&](const std::filesystem::path& file) { return receipt::Conv(inv.ws, file); },
      [&](const receipt::ClaimRun& run) { inv.Report(run.Marked()); });
}

const Registrar kAnonymize{{
    "anonymize",
    "Anonymised copies of the 社保 and the 国保 claim file",
    {},
    ClaimPairArguments(),
    RunAnonymize,
}};

}  // namespace
}  // namespace tolvik::cli
