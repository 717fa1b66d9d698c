#include "checkup/pelmora.h"

#include <unordered_map>
#include <vector>

#include "checkup/convert2.h"
#include "core/files/deferred_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

namespace {

// Source column name -> new name; an empty new name drops the column.
std::unordered_map<std::u16string, std::u16string> LoadMapping(const std::filesystem::path& file) {
  std::unordered_map<std::u16string, std::u16string> map;
  TextLineReader reader(file);
  std::u16string line;
  while (reader.NextText(line)) {
    size_t comma = line.find(u',');
    std::u16string key = NormalizeKey(std::u16string_view(line).substr(0, comma));
    if (key.empty()) continue;
    std::u16string value;
    if (comma != std::u16string::npos) {
      std::u16string_view rest = std::u16string_view(line).substr(comma + 1);
      value = NormalizeKey(rest.substr(0, rest.find(u',')));
    }
    map[key] = std::move(value);
  }
  return map;
}

// Calls visit(field) for the fields of `line` cut at TABs (an empty line has none) while it returns
// true.
template <class Visit>
void ForEachField(std::string_view line, const Visit& visit) {
  if (line.empty()) return;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    if (!visit(line.substr(start, tab == std::string_view::npos ? tab : tab - start))) return;
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

}  // namespace

std::u16string NormalizeKey(std::u16string_view key) {
  if (!key.empty() && key[0] == 0xFEFF) key.remove_prefix(1);
  return Trim(key);
}

bool ConvertTSVWithMapping(const std::filesystem::path& InputFile, const std::filesystem::path& OutputFile,
                           const std::filesystem::path& MappingFile) {
  const auto mapping = LoadMapping(MappingFile);
  TextLineReader reader(InputFile);
  std::string_view line;
  if (!reader.NextAsCp932(line)) return false;

  // Which columns are kept, and the header line of those, from the FF header.
  std::vector<bool> kept;
  bool anyKept = false;
  std::string outLine;
  std::u16string name;
  ForEachField(line, [&](std::string_view field) {
    DecodeCp932(field, name);
    auto hit = mapping.find(NormalizeKey(name));
    const bool keep = hit == mapping.end() || !hit->second.empty();
    if (keep) {
      if (anyKept) outLine.push_back('\t');
      anyKept = true;
      if (hit == mapping.end())
        outLine.append(field);
      else
        AppendCp932(hit->second, outLine);
    }
    kept.push_back(keep);
    return true;
  });
  DeferredLineWriter out(OutputFile);
  out.RawLine(outLine);
  while (reader.NextAsCp932(line)) {
    // The kept fields of the header's columns; fields beyond its last column are dropped.
    outLine.clear();
    size_t column = 0;
    bool first = true;
    if (!kept.empty())
      ForEachField(line, [&](std::string_view field) {
        if (kept[column]) {
          if (!first) outLine.push_back('\t');
          outLine.append(field);
          first = false;
        }
        return ++column < kept.size();
      });
    out.RawLine(outLine);
  }
  out.Commit();
  return true;
}

ToolRun RunPelmoraExport(const Workspace& ws, const PathBox& edit1, const std::filesystem::path& mappingFile) {
  ToolRun run;
  run.delivery = ToolRun::Delivery::Silent;
  const std::filesystem::path output = ws.outputDir / ToPath(kPelmoraOutput);
  try {
    if (ConvertTSVWithMapping(edit1.Path(), output, mappingFile)) run.gstFile1 = kPelmoraOutput;
  } catch (const std::exception& e) {
    run.consoleLine = u"Error: " + ErrorText(e);
  }
  return run;
}

}  // namespace tolvik::checkup
