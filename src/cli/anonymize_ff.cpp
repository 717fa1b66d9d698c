// tolvik-cli anonymize-ff FF: the source anonymizer of converter 2 ("変換前ファイル匿名化").

#include "checkup/source_anonymizer.h"
#include "cli/command.h"
#include "core/utf.h"

namespace tolvik::cli {
namespace {

int Run(Invocation& inv) {
  ToolRun result = checkup::AnonymizeSource(inv.ws, inv.args[0]);
  if (result.warning) {
    inv.Warn(*result.warning);
    return 1;
  }
  inv.Wrote(ToPath(result.gstFile1));
  return 0;
}

const Registrar kAnonymizeFf(
    {"anonymize-ff", "copy of an FF file with the patient names emptied (…ano.txt)", {}, {{"FF", "the FF file"}}, Run});

}  // namespace
}  // namespace tolvik::cli
