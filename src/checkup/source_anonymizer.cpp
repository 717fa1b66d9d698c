#include "checkup/source_anonymizer.h"

#include "core/files/cp932_line_writer.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

std::u16string AnonymizedName(std::u16string_view fileName) {
  if (fileName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(fileName, u".txt", u"ano.txt");
  return InsertBeforeExtension(fileName, u"ano");
}

namespace {
// The run's account.
constexpr char16_t kNamesFact[] = u"空にした氏名";
}  // namespace

RunAccount BlankSecondColumn(const std::filesystem::path& inputFile, const std::filesystem::path& outputFile) {
  TextLineReader reader(inputFile);
  // An empty input gives an empty copy, so the copy is certain once the input opens.
  Cp932LineWriter out(outputFile);
  std::string line;
  std::string_view bytes;
  uint64_t lines = 0, names = 0;
  for (bool first = true; reader.NextAsCp932(bytes); first = false) {
    if (!first) ++lines;
    const size_t tab = bytes.find('\t');
    if (first || tab == std::string_view::npos) {
      out.RawLine(bytes);
      continue;
    }
    // Field 1 runs from the first TAB to the next one or to the end of the line.
    const size_t next = bytes.find('\t', tab + 1);
    if ((next == std::string_view::npos ? bytes.size() : next) > tab + 1) ++names;
    line.assign(bytes.substr(0, tab + 1));
    if (next != std::string_view::npos) line.append(bytes.substr(next));
    out.RawLine(line);
  }
  out.Commit();
  return {CountFact(kLinesWrittenFact, lines), CountFact(kNamesFact, names)};
}

ToolRun AnonymizeSource(const Workspace& ws, const PathBox& ffFile) {
  if (ffFile.Blank()) return ToolRun::Warning(kNoFileChosen);
  const std::filesystem::path input = ffFile.Path();
  std::u16string name = AnonymizedName(FromPath(input.filename()));
  CheckOutputName(name);
  RunAccount account = BlankSecondColumn(input, ws.outputDir / ToPath(name));
  ToolRun run = ToolRun::Wrote(name);
  run.account = std::move(account);
  return run;
}

}  // namespace tolvik::checkup
