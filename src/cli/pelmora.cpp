// tolvik-cli pelmora FF --mapping FILE: the column-mapping export of converter 2 ("output.tsv").
// Like the window, it reports a failed export as "Error: " and the message on standard output.

#include "checkup/pelmora.h"

#include "checkup/convert2.h"
#include "cli/command.h"
#include "core/utf.h"

namespace tolvik::cli {
namespace {

int Run(Invocation& inv) {
  if (!inv.Has("mapping")) {
    inv.Warn(u"--mapping FILE を指定してください（tolvik-cli pelmora --help）");
    return 2;
  }
  checkup::PelmoraResult result = checkup::RunPelmoraExport(inv.ws, inv.args[0], ToPath(inv.Option("mapping")));
  if (!result.errorLine.empty()) {
    inv.Print(result.errorLine);
    return 2;
  }
  if (result.written) inv.Wrote(ToPath(checkup::kPelmoraOutput));
  return 0;
}

const Registrar kPelmora({"pelmora",
                          "FF file to output.tsv with columns renamed or dropped by a mapping file",
                          {{"mapping", "FILE", "mapping file of source name,new name lines (pelmora.csv)", ""}},
                          {{"FF", "the FF file"}},
                          Run});

}  // namespace
}  // namespace tolvik::cli
