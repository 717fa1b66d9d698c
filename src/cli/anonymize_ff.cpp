// tolvik-cli anonymize-ff FF: the source anonymizer of converter 2 ("変換前ファイル匿名化").

#include "checkup/source_anonymizer.h"
#include "cli/command.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  inv.Report(checkup::AnonymizeSource(inv.ws, inv.args[0]));
}

const Registrar kAnonymizeFf(
    {"anonymize-ff", "Copy of an FF file with the patient names emptied (…ano.txt)", {}, {{"FF", "the FF file"}}, Run});

}  // namespace
}  // namespace tolvik::cli
