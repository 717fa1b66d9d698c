// tolvik-cli pelmora FF --mapping FILE: the column-mapping export of converter 2 ("output.tsv").
// Like the window, it reports a failed export as "Error: " and the message on standard output.

#include "checkup/pelmora.h"

#include "checkup/convert2.h"
#include "cli/command.h"
#include "core/text/utf.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  inv.Report(checkup::RunPelmoraExport(inv.ws, inv.args[0], ToPath(inv.Option("mapping"))));
}

const Registrar kPelmora({"pelmora",
                          "FF file to output.tsv with columns renamed or dropped by a mapping file",
                          {OptionInfo{"mapping", "FILE", "mapping file of source name,new name lines (pelmora.csv)"}
                               .Required(OptionInfo::Refusal::NamesValueToo)},
                          {{"FF", "the FF file"}},
                          Run});

}  // namespace
}  // namespace tolvik::cli
