// tolvik-cli tokutei: the specific health-checkup import, as the window 特定健診取込 runs it.

#include "lists/tokutei.h"

#include "cli/command.h"
#include "lists/target_month.h"

namespace tolvik::cli {

namespace {

int RunTokutei(Invocation& inv) {
  auto start = lists::InitTargetMonth(inv.ws.today);
  std::u16string year = inv.Has("year") ? inv.Option("year") : start.year;
  std::u16string month = inv.Has("month") ? inv.Option("month") : start.month;
  auto run = lists::tokutei::Cnv(inv.ws, year, month, inv.args[0], inv.Option("add"));
  inv.Report(run);
  return 0;
}

const Registrar kRegistrar({
    "tokutei",
    "特定健診取込: checkup year-month file to <YYYYMM>_carte_特定健診.csv",
    {
        {"year", "YY", "era (Reiwa) year of the target month, two digits (default: this year's)", ""},
        {"month", "MM", "month of the target month, two digits (default: this month)", ""},
        {"add", "FILE", "additional receipt-linkage file whose data lines are appended", ""},
    },
    {{"CHECKUP", "the checkup year-month file"}},
    RunTokutei,
});

}  // namespace

}  // namespace tolvik::cli
