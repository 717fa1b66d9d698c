#include "checkup/convert2.h"

#include "checkup/new_layout.h"
#include "checkup/old_layout.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/run/messages.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

std::optional<std::u16string> GetNgt(std::u16string_view InFileLine) {
  size_t start = 0;
  for (int field = 0; field < 3; ++field) {
    size_t tab = InFileLine.find(u'\t', start);
    if (tab == std::u16string_view::npos) return std::nullopt;
    start = tab + 1;
  }
  size_t end = InFileLine.find(u'\t', start);
  return std::u16string(InFileLine.substr(start, end == std::u16string_view::npos ? end : end - start));
}

bool IsNewLayout(std::u16string_view mstNgt) {
  return ReadIntDef(Trim(mstNgt), 0) >= kNewLayoutFrom;
}

Choice<std::u16string> ChooseFfFile(const PathBox& path) {
  if (path.Text().empty()) return Choice<std::u16string>::Refused(kNotFfFile);
  auto lines = ReadLeadingLinesByBom(path.Path(), 2);
  std::optional<std::u16string> ngt;
  if (lines.size() >= 2) ngt = GetNgt(lines[1]);
  if (!ngt) return Choice<std::u16string>::Refused(kNotFfFile);
  return Choice<std::u16string>::Chosen(std::move(*ngt));
}

ToolRun CreateLinkageCsv(const Workspace& ws, const PathBox& edit1, std::u16string_view mstNgt,
                         PelmoraRemoval pelmoraRemoval) {
  std::u16string name = std::u16string(mstNgt) + kCarteSuffix;
  CheckOutputName(name);
  const std::filesystem::path input = edit1.Path();
  const std::filesystem::path output = ws.outputDir / ToPath(name);
  RunAccount account;
  if (IsNewLayout(mstNgt)) {
    account = ConvertNewFmt(input, output, ws.receiptList);
  } else {
    // A pelmora export left in the folder belongs to an earlier month.
    const std::filesystem::path pelmora = ws.outputDir / ToPath(kPelmoraOutput);
    std::error_code ec;
    if (pelmoraRemoval == PelmoraRemoval::First) std::filesystem::remove(pelmora, ec);
    account = ConvertTSVtoCSV_Reorder(input, output, OLD_COLUMN_ORDER);
    if (pelmoraRemoval == PelmoraRemoval::AfterSuccess) std::filesystem::remove(pelmora, ec);
  }
  ToolRun run = ToolRun::Wrote(name);
  run.account = std::move(account);
  return run;
}

ToolRun CreateLinkageCsvFromBox(const Workspace& ws, const PathBox& edit1, PelmoraRemoval pelmoraRemoval) {
  if (edit1.Blank()) return ToolRun::Warning(kNoFileChosen);
  const Choice<std::u16string> mstNgt = ChooseFfFile(edit1);
  if (mstNgt.refused()) return ToolRun::Warning(mstNgt.warning());
  return CreateLinkageCsv(ws, edit1, *mstNgt, pelmoraRemoval);
}

}  // namespace tolvik::checkup
