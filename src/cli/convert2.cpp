// tolvik-cli convert2 FF [--recelist FILE]: converter 2 (KAVELコンバーター２). It chooses the file as
// the window does (the year-month from the second line), then makes the linkage CSV in the layout of
// that year-month.

#include "checkup/convert2.h"

#include "cli/command.h"
#include "core/files/input_path.h"
#include "core/text/utf.h"

namespace tolvik::cli {
namespace {

void Run(Invocation& inv) {
  RequireReadableTwice(ToPath(inv.args[0]));  // for the year-month, then by the conversion
  if (inv.Has("recelist")) inv.ws.receiptList = ToPath(inv.Option("recelist"));
  // Unlike the window, a failed run keeps the folder's output.tsv (the window removes it first).
  inv.Report(checkup::CreateLinkageCsvFromBox(inv.ws, inv.args[0], checkup::PelmoraRemoval::AfterSuccess));
}

const Registrar kConvert2({"convert2",
                           "Converter 2: FF file to yyyymm_carte.csv, old or new layout by its year-month "
                           "(KAVELコンバーター２)",
                           {{"recelist", "FILE", "receipt list of the host (default C:\\ROD_UR2\\FF1\\recelist.csv)"}},
                           {{"FF", "the FF file (tab-separated checkup export)"}},
                           Run});

}  // namespace
}  // namespace tolvik::cli
