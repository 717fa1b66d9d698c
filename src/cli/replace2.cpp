// tolvik-cli replace2 --defs FILE SHAHO KOKUHO: carte numbers in both claim files, as the run
// button of "リプレース２" does it.

#include "cli/command.h"
#include "core/text/utf.h"
#include "replace/replace_run.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  replace::DefinitionTable table;
  replace::RunReplace2(inv.ws, ToPath(inv.Option("defs")), ToPath(inv.args[0]), ToPath(inv.args[1]), table,
                       inv.Reporter());
}

const Registrar kRegistrar({
    "replace2",
    "Carte numbers in claim files (リプレース２)",
    {{"defs", "FILE", "Definition file of old,new carte numbers."}},
    ClaimPairArguments(),
    Run,
});

}  // namespace
}  // namespace tolvik::cli
