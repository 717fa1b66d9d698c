// tolvik-cli postcode: the postal-code conversion, as the window 郵便番号変換 runs it: the input's kind
// is recognised from its first line as choosing the file does, then the run button's conversion.

#include "lists/postcode.h"

#include <tuple>

#include "cli/command.h"
#include "core/files/input_path.h"
#include "core/text/utf.h"

namespace tolvik::cli {

namespace {

namespace postcode = lists::postcode;

void RunPostcode(Invocation& inv) {
  RequireReadableTwice(ToPath(inv.args[0]));  // for its kind, then by the run
  const auto choice = postcode::ChooseInput(inv.args[0]);
  if (choice.refused()) return inv.Report(ToolRun::Warning(choice.warning()));
  postcode::Form form;
  std::tie(form.year, form.month) = inv.TargetMonthTexts();
  form.kind = choice->kind;
  form.input = choice->path;
  form.definitions = inv.Option("defs");
  form.recognised = choice->path;
  // An input of neither kind converts nothing: the run is the window's warning that says so.
  inv.Report(postcode::Execute(inv.ws, form).run);
}

const Registrar kRegistrar({
    "postcode",
    "郵便番号変換: patient list to <YYYYMM>_postcode.csv",
    Concat(TargetMonthOptions(),
           {{"defs", "FILE", "definition file of patient number,data id lines (needed for a TSV input)"}}),
    {{"INPUT", "the OUTPUT file or the intermediate file"}},
    RunPostcode,
});

}  // namespace

}  // namespace tolvik::cli
