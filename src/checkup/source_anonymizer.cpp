#include "checkup/source_anonymizer.h"

#include <vector>

#include "checkup/ff_text.h"
#include "core/atomic_file.h"
#include "core/output_name.h"
#include "core/text.h"
#include "core/utf.h"

namespace tolvik::checkup {

std::u16string AnonymizedName(std::u16string_view fileName) {
  if (fileName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(fileName, u".txt", u"ano.txt");
  size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos || dot == 0) return std::u16string(fileName) + u"ano";
  return std::u16string(fileName.substr(0, dot)) + u"ano" + std::u16string(fileName.substr(dot));
}

void BlankSecondColumn(const std::filesystem::path& InputFile, const std::filesystem::path& OutputFile) {
  const std::vector<std::string> lines = LoadCp932Lines(InputFile);
  std::string out;
  std::vector<std::string_view> fields;
  for (size_t i = 0; i < lines.size(); ++i) {
    SplitTabs(lines[i], fields);
    if (i == 0 || fields.size() < 2) {
      out += lines[i];
    } else {
      fields[1] = {};
      out += JoinBytes(fields, '\t');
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
