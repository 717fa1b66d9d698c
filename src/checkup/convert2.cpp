/*
 * Turns an FF file into the linkage CSV, in the old or the new layout as its year-month decides.
 * On the button's path CreateLinkageCsvFromBox reads the month through ChooseFfFile and GetNgt,
 * then passes it to CreateLinkageCsv, which names the output, runs the matching converter and puts
 * its account into the ToolRun. Refusals come back as warnings before anything is written or
 * removed.
 */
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

std::optional<std::u16string> GetNgt(std::u16string_view line) {
  size_t start = 0;
  for (int field = 0; field < 3; ++field) {
    size_t tab = line.find(u'\t', start);
    // Field 3 starts after the third TAB: "a\tb\tc" gives nothing, while "a\tb\tc\t" gives an
    // empty string, which counts as a value.
    if (tab == std::u16string_view::npos) return std::nullopt;
    start = tab + 1;
  }
  size_t end = line.find(u'\t', start);
  return std::u16string(line.substr(start, end == std::u16string_view::npos ? end : end - start));
}

bool IsNewLayout(std::u16string_view yearMonth) {
  // 202605 takes the old layout and 202606 the new one; unreadable text becomes 0 and so takes the
  // old one.
  return ReadIntDef(Trim(yearMonth), 0) >= kNewLayoutFrom;
}

Choice<std::u16string> ChooseFfFile(const PathBox& path) {
  if (path.Text().empty()) return Choice<std::u16string>::Refused(kNotFfFile);
  auto lines = ReadLeadingLinesByBom(path.Path(), 2);
  std::optional<std::u16string> yearMonth;
  if (lines.size() >= 2) yearMonth = GetNgt(lines[1]);
  if (!yearMonth) return Choice<std::u16string>::Refused(kNotFfFile);
  return Choice<std::u16string>::Chosen(std::move(*yearMonth));
}

ToolRun CreateLinkageCsv(const Workspace& ws, const PathBox& ffFile, std::u16string_view yearMonth,
                         PelmoraRemoval pelmoraRemoval) {
  std::u16string name = std::u16string(yearMonth) + kCarteSuffix;
  // The name begins with the year-month text, so it is checked before it becomes part of a path.
  CheckOutputName(name);
  const std::filesystem::path input = ffFile.Path();
  const std::filesystem::path output = ws.outputDir / ToPath(name);
  RunAccount account;
  if (IsNewLayout(yearMonth)) {
    account = ConvertNewFmt(input, output, ws.receiptList);
  } else {
    // A pelmora export left in the folder belongs to an earlier month.
    const std::filesystem::path pelmora = ws.outputDir / ToPath(kPelmoraOutput);
    // With an error_code, remove does not throw, so a missing or locked output.tsv does not stop
    // the conversion.
    std::error_code ec;
    if (pelmoraRemoval == PelmoraRemoval::First) std::filesystem::remove(pelmora, ec);
    account = ConvertTSVtoCSV_Reorder(input, output, OLD_COLUMN_ORDER);
    // Reached only when the converter returned without throwing.
    if (pelmoraRemoval == PelmoraRemoval::AfterSuccess) std::filesystem::remove(pelmora, ec);
  }
  ToolRun run = ToolRun::Wrote(name);
  run.account = std::move(account);
  return run;
}

ToolRun CreateLinkageCsvFromBox(const Workspace& ws, const PathBox& ffFile, PelmoraRemoval pelmoraRemoval) {
  if (ffFile.Blank()) return ToolRun::Warning(kNoFileChosen);
  const Choice<std::u16string> yearMonth = ChooseFfFile(ffFile);
  if (yearMonth.refused()) return ToolRun::Warning(yearMonth.warning());
  return CreateLinkageCsv(ws, ffFile, *yearMonth, pelmoraRemoval);
}

}  // namespace tolvik::checkup
