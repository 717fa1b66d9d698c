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
// The run's account: the records written, the chart numbers (one an RE record) the rules changed
// and those they left as they were.
constexpr char16_t kChangedFact[] = u"変更したカルテ番号";
constexpr char16_t kLeftFact[] = u"変更のないカルテ番号";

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

ClaimRun Conv2(const Workspace& ws, const std::filesystem::path& claimFile, const BranchOptions& options) {
  if (!InputExists(claimFile, InputKind::File)) return ClaimRun::Warning(kFileMissing);
  if (auto warning = PositionWarning(options)) return ClaimRun::Warning(std::move(*warning));
  const KnjPfxSettings pfx = KnjPfxSettings::Read(ws);  // nothing changes the settings during a run
  std::u16string kindSuffix = kShahoSuffix;
  std::u16string claimMonth;

  ClaimReader in(claimFile);
  Cp932LineWriter out(OutputPath(ws, kProvisionalClaimOutput));
  std::string scratch;
  std::u16string asRead;
  std::string number;
  std::string line;
  uint64_t written = 0, changedNumbers = 0, leftNumbers = 0;
  while (in.Next()) {
    ++written;  // every record goes out, changed or not
    if (in.id() != RecordId::IR && in.id() != RecordId::RE) {
      out.RawLine(in.raw());
      continue;
    }
    if (in.id() == RecordId::IR) {
      const CommaRecord& fields = in.Fields(8);
      claimMonth = TrimmedText(fields.Field(7, scratch));
      if (TrimBytes(fields.Field(1, scratch)) == "2") kindSuffix = kKokuhoSuffix;
      out.RawLine(in.raw());
      continue;
    }
    CommaRecord& fields = in.Fields(14);
    const std::string_view chart = fields.Field(13, scratch);
    DecodeCp932(chart, asRead);
    const std::u16string changed = ChartNumber(asRead, options, pfx);
    // A number the rules leave as it was keeps its bytes (extension codes and all).
    if (changed != asRead) {
      number.clear();
      AppendCp932(changed, number);
      fields.Set(13, number);
      ++changedNumbers;
    } else {
      ++leftNumbers;
    }
    line.clear();
    fields.AppendCommaText(line);
    out.RawLine(line);
  }

  std::u16string name = u"(" + claimMonth + kindSuffix + u")RECEIPTC.uke";
  CommitClaimOutput(out, ws, name);
  ClaimRun run = ClaimRun::Wrote(std::move(name), kindSuffix == kKokuhoSuffix ? ClaimKind::Kokuho : ClaimKind::Shaho,
                                 kBranchRemovedMessage);
  run.run.account = {CountFact(kLinesWrittenFact, written), CountFact(kChangedFact, changedNumbers),
                     CountFact(kLeftFact, leftNumbers)};
  return run;
}

}  // namespace tolvik::receipt
