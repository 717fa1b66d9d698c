#include "checkup/source_anonymizer.h"

#include <vector>

#include "core/atomic_file.h"
#include "core/output_name.h"
#include "core/split.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/utf.h"

namespace tolvik::checkup {

std::u16string AnonymizedName(std::u16string_view fileName) {
  if (fileName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(fileName, u".txt", u"ano.txt");
  return InsertBeforeExtension(fileName, u"ano");
}

void BlankSecondColumn(const std::filesystem::path& InputFile, const std::filesystem::path& OutputFile) {
  const std::vector<std::string> lines = LoadLinesAsCp932ByBom(InputFile);
  std::string out;
  std::vector<std::string_view> fields;
  for (size_t i = 0; i < lines.size(); ++i) {
    SplitTabs(lines[i], fields);
    if (i == 0 || fields.size() < 2) {
      out += lines[i];
    } else {
      fields[1] = {};
      out += JoinAt(fields, '\t');
    }
    out += "\r\n";
  }
  WriteFileAtomically(OutputFile, out);
}

ToolRun AnonymizeSource(const Workspace& ws, std::u16string_view edit1) {
  if (Trim(edit1).empty()) return ToolRun::Warning(kNoFileChosen);
  const std::filesystem::path input = ToPath(edit1);
  std::u16string name = AnonymizedName(FromPath(input.filename()));
  CheckOutputName(name);
  BlankSecondColumn(input, ws.outputDir / ToPath(name));
  return ToolRun::Wrote(name);
}

}  // namespace tolvik::checkup
