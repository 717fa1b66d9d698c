#include "checkup/convert2.h"

#include "checkup/ff_text.h"
#include "checkup/new_layout.h"
#include "checkup/old_layout.h"
#include "core/messages.h"
#include "core/output_name.h"
#include "core/text.h"
#include "core/utf.h"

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

Choice<std::u16string> ChooseFfFile(std::u16string_view path) {
  if (path.empty()) return Choice<std::u16string>::Refused(kNotFfFile);
  auto lines = ReadLeadingLines(ToPath(path), 2);
  std::optional<std::u16string> ngt;
  if (lines.size() >= 2) ngt = GetNgt(lines[1]);
  if (!ngt) return Choice<std::u16string>::Refused(kNotFfFile);
  return Choice<std::u16string>::Chosen(std::move(*ngt));
}

ToolRun CreateLinkageCsv(const Workspace& ws, std::u16string_view edit1, std::u16string_view mstNgt) {
  std::u16string name = std::u16string(mstNgt) + kCarteSuffix;
  CheckOutputName(name);
  const std::filesystem::path input = ToPath(edit1);
  const std::filesystem::path output = ws.outputDir / ToPath(name);
  if (IsNewLayout(mstNgt)) {
    ConvertNewFmt(input, output, ws.receiptList);
  } else {
    // A pelmora export left in the folder belongs to the old layout's month; it goes first.
    std::error_code ec;
    std::filesystem::remove(ws.outputDir / ToPath(kPelmoraOutput), ec);
    ConvertTSVtoCSV_Reorder(input, output, OLD_COLUMN_ORDER);
  }
  return ToolRun::Wrote(name);
}

ToolRun CreateLinkageCsvFromBox(const Workspace& ws, std::u16string_view edit1) {
  if (Trim(edit1).empty()) return ToolRun::Warning(kNoFileChosen);
  const Choice<std::u16string> mstNgt = ChooseFfFile(edit1);
  if (mstNgt.refused()) return ToolRun::Warning(mstNgt.warning());
  return CreateLinkageCsv(ws, edit1, *mstNgt);
}

}  // namespace tolvik::checkup
