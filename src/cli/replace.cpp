// tolvik-cli replace --defs FILE INPUT: carte numbers in an export file, as the run button of
// "リプレース" does it.

#include "cli/command.h"
#include "core/text/utf.h"
#include "replace/replace_run.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  replace::DefinitionTable table;
  replace::RunReplace(inv.ws, ToPath(inv.Option("defs")), ToPath(inv.args[0]), table, inv.Reporter());
}

const Registrar kRegistrar({
    "replace",
    "Carte numbers in an export file (リプレース)",
    {{"defs", "FILE", "Definition file of old,new carte numbers."}},
    {{"INPUT", "The export file."}},
    Run,
});

}  // namespace
}  // namespace tolvik::cli
