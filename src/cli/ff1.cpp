// tolvik-cli ff1: the FF1 linkage window's run. --out stands for the Downloads folder and, like it,
// is made with its parents when missing.

#include "cli/command.h"
#include "core/text/utf.h"
#include "ff1/ff1_run.h"

namespace tolvik::cli {

namespace {

void RunFF1(Invocation& inv) {
  const std::filesystem::path spec = inv.Has("spec") ? ToPath(inv.Option("spec")) : ff1::DefaultSpecFile(inv.ws);
  inv.Report(ff1::RunFF1Linkage(inv.ws, inv.Option("month"), inv.Option("ff1-dir"), spec, inv.Option("append")));
}

const Registrar kFF1({
    "ff1",
    "FF1 linkage: merge the FF1 folder and build <month>_ff1all.csv (FF1連携)",
    {
        OptionInfo{"month", "TEXT", "target year-month (連携ファイル該当年月), e.g. 202404"}.Required(),
        OptionInfo{"ff1-dir", "DIR", "the FF1 folder holding G_FF1*.txt or G_FF1*.tsv and recelist.csv"}.Required(),
        {"spec", "FILE", "output layout CSV (仕様CSV) (default: siyo4.csv beside the program)"},
        {"append", "FILE", "earlier linkage CSV whose rows are appended (電カル連携ファイル)"},
    },
    {},
    RunFF1,
    true,
});

}  // namespace

}  // namespace tolvik::cli
