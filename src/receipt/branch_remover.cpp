// The branch-number remover: the chart number of every RE record loses its branch number by the
// chosen mode and passes the prefix rule; every other record goes out as it came in.

#include "core/files/input_path.h"
#include "core/records/comma.h"
#include "core/run/messages.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "receipt/claim_file.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

namespace {
constexpr char16_t kEmptyPosition[] = u"値が空欄です";
constexpr char16_t kBadPosition[] = u"正しい数字を入力して下さい";
constexpr char16_t kShahoSuffix[] = u"提出_社保";
constexpr char16_t kKokuhoSuffix[] = u"提出_国保";

// The position boxes' checks of modes 1 and 2, in the order the user meets them.
std::optional<std::u16string> PositionWarning(const BranchOptions& options) {
  if (options.modeIndex != 1 && options.modeIndex != 2) return std::nullopt;
  std::u16string start = Trim(options.startText);
  std::u16string end = Trim(options.endText);
  if (start.empty() || end.empty()) return kEmptyPosition;
  if (ReadIntDef(start, 0) == 0 || ReadIntDef(end, 0) == 0) return kBadPosition;
  return std::nullopt;
}

std::u16string ChartNumber(std::u16string_view asRead, const BranchOptions& options, const KnjPfxSettings& pfx) {
  std::u16string s;
  switch (options.modeIndex) {
    case 0:
      s = GetKnjBng(Trim(asRead));
      break;
    case 1:
      s = GetKnjBng2(Trim(asRead), options);
      break;
    case 2:
      s = GetKnjBng3(asRead, options);
      break;
    default:
      s = asRead;
      break;
  }
  return ConvKnjPfx(s, pfx);
}
}  // namespace

ClaimRun Conv2(const Workspace& ws, const std::filesystem::path& pstFile, const BranchOptions& options) {
  if (!InputExists(pstFile, InputKind::File)) return ClaimRun::Warning(kFileMissing);
  if (auto warning = PositionWarning(options)) return ClaimRun::Warning(std::move(*warning));
  const KnjPfxSettings pfx = KnjPfxSettings::Read(ws);  // nothing changes the settings during a run
  std::u16string mstKbn = kShahoSuffix;
  std::u16string claimMonth;

  ClaimReader in(pstFile);
  Cp932LineWriter out(OutputPath(ws, kProvisionalClaimOutput));
  while (in.Next()) {
    if (in.id() != RecordId::IR && in.id() != RecordId::RE) {
      out.RawLine(in.raw());
      continue;
    }
    if (in.id() == RecordId::IR) {
      const auto& fields = in.Fields(8);
      claimMonth = TrimmedText(fields[7]);
      if (TrimmedText(fields[1]) == u"2") mstKbn = kKokuhoSuffix;
      out.RawLine(in.raw());
      continue;
    }
    auto& fields = in.Fields(14);
    std::u16string asRead = DecodeCp932(fields[13]);
    std::u16string number = ChartNumber(asRead, options, pfx);
    // A number the rules leave as it was keeps its bytes (extension codes and all).
    if (number != asRead) fields[13] = EncodeCp932(number);
    out.RawLine(CommaText(fields));
  }

  std::u16string name = u"(" + claimMonth + mstKbn + u")RECEIPTC.uke";
  CommitClaimOutput(out, ws, name);
  return ClaimRun::Wrote(std::move(name), mstKbn == kKokuhoSuffix ? ClaimKind::Kokuho : ClaimKind::Shaho,
                         kBranchRemovedMessage);
}

}  // namespace tolvik::receipt
