// tolvik-cli postcode: the postal-code conversion, as the window 郵便番号変換 runs it: the input's kind
// is recognised from its first line as choosing the file does, then the run button's conversion.

#include "lists/postcode.h"

#include "cli/command.h"
#include "lists/target_month.h"

namespace tolvik::cli {

namespace {

namespace postcode = lists::postcode;

int RunPostcode(Invocation& inv) {
  auto choice = postcode::ChooseInput(inv.args[0]);
  if (choice.warning) {
    inv.Warn(*choice.warning);
    return 1;
  }
  auto start = lists::InitTargetMonth(inv.ws.today);
  postcode::Form form;
  form.year = inv.Has("year") ? inv.Option("year") : start.year;
  form.month = inv.Has("month") ? inv.Option("month") : start.month;
  form.kind = choice.kind;
  form.input = choice.path;
  form.definitions = inv.Option("defs");
  form.recognised = choice.path;
  auto run = postcode::Execute(inv.ws, form);
  if (!run.ran) return 1;
  inv.Report(run);
  return 0;
}

const Registrar kRegistrar({
    "postcode",
    "郵便番号変換: patient list to <YYYYMM>_postcode.csv",
    {
        {"year", "YY", "era (Reiwa) year of the target month, two digits (default: this year's)", ""},
        {"month", "MM", "month of the target month, two digits (default: this month)", ""},
        {"defs", "FILE", "definition file of patient number,data id lines (needed for a TSV input)", ""},
    },
    {{"INPUT", "the OUTPUT file or the intermediate file"}},
    RunPostcode,
});

}  // namespace

}  // namespace tolvik::cli
