// remove-branch --mode {0,1,2,none} [--start TEXT] [--end TEXT] SHAHO KOKUHO: the branch-number
// remover on both claim files, as the main window runs it; the position texts reach its checks as typed.

#include "cli/command.h"
#include "core/files/error.h"
#include "core/text/printable.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"

namespace tolvik::cli {
namespace {

int ModeIndex(const Invocation& inv) {
  std::u16string mode = inv.Option("mode");
  if (mode == u"0") return 0;
  if (mode == u"1") return 1;
  if (mode == u"2") return 2;
  if (mode == u"none") return -1;
  throw Error(u"--mode の値が正しくありません（0、1、2 または none）：" + Printable(mode));
}

void RunRemoveBranch(Invocation& inv) {
  receipt::BranchOptions options;
  options.modeIndex = ModeIndex(inv);
  options.startText = inv.Option("start");
  options.endText = inv.Option("end");
  receipt::RunClaimPair(
      ToPath(inv.args[0]), ToPath(inv.args[1]),
      [&](const std::filesystem::path& file) { return receipt::Conv2(inv.ws, file, options); },
      [&](const receipt::ClaimRun& run) { inv.Report(run.Marked()); });
}

const Registrar kRemoveBranch{{
    "remove-branch",
    "Claim files for submission with the branch number removed from every chart number",
    {OptionInfo{"mode", "MODE",
                "0: cut at - / *; 1: keep positions of the trimmed number; 2: keep positions of the field as read; "
                "none: prefix "
                "rule only"}
         .Required(OptionInfo::Refusal::NamesOption, "0、1、2 または none"),
     {"start", "TEXT", "start position (mode 1 and 2), as typed"},
     {"end", "TEXT", "end position (mode 1 and 2), as typed"}},
    ClaimPairArguments(),
    RunRemoveBranch,
}};

}  // namespace
}  // namespace tolvik::cli
