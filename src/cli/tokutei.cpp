// tolvik-cli tokutei: the specific health-checkup import, as the window 特定健診取込 runs it.

#include "lists/tokutei.h"

#include "cli/command.h"

namespace tolvik::cli {

namespace {

void RunTokutei(Invocation& inv) {
  const auto [year, month] = inv.TargetMonthTexts();
  inv.Report(lists::tokutei::Cnv(inv.ws, year, month, inv.args[0], inv.Option("add")));
}

const Registrar kRegistrar({
    "tokutei",
    "特定健診取込: checkup year-month file to <YYYYMM>_carte_特定健診.csv",
    Concat(TargetMonthOptions(), {{"add", "FILE", "additional receipt-linkage file whose data lines are appended"}}),
    {{"CHECKUP", "the checkup year-month file"}},
    RunTokutei,
});

}  // namespace

}  // namespace tolvik::cli
