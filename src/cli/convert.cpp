// tolvik-cli convert FF: checkup converter 1 ("電カル連携ファイル作成" of KAVELコンバーター).

#include "checkup/convert1.h"
#include "cli/command.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  inv.Report(checkup::CreateCarteCsv(inv.ws, inv.args[0]));
}

const Registrar kConvert({"convert",
                          "Checkup converter 1: FF file to yyyymm_carte.csv (KAVELコンバーター)",
                          {},
                          {{"FF", "the FF file (tab-separated checkup export)"}},
                          Run});

}  // namespace
}  // namespace tolvik::cli
