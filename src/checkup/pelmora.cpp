#include "checkup/pelmora.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "checkup/convert2.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/records/split.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::checkup {

namespace {

// The run's account.
constexpr char16_t kRenamedFact[] = u"名前を変えた列";
constexpr char16_t kDroppedFact[] = u"除いた列";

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

// Calls visit(field) for the fields of `line` cut at TABs (an empty line has none).
template <class Visit>
void ForEachField(std::string_view line, const Visit& visit) {
  if (line.empty()) return;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    visit(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

}  // namespace

std::u16string NormalizeKey(std::u16string_view key) {
  if (!key.empty() && key[0] == 0xFEFF) key.remove_prefix(1);
  return Trim(key);
}

std::optional<RunAccount> ConvertTSVWithMapping(const std::filesystem::path& inputFile,
                                                const std::filesystem::path& outputFile,
                                                const std::filesystem::path& mappingFile) {
  const auto mapping = LoadMapping(mappingFile);
  TextLineReader reader(inputFile);
  std::string_view line;
  if (!reader.NextAsCp932(line)) return std::nullopt;

  // Which columns are kept, and the header line of those, from the FF header.
  std::vector<bool> kept;
  bool anyKept = false;
  std::string outLine;
  std::u16string name;
  uint64_t renamed = 0, dropped = 0;
  ForEachField(line, [&](std::string_view field) {
    DecodeCp932(field, name);
    auto hit = mapping.find(NormalizeKey(name));
    const bool keep = hit == mapping.end() || !hit->second.empty();
    if (keep) {
      if (anyKept) outLine.push_back('\t');
      anyKept = true;
      if (hit == mapping.end()) {
        outLine.append(field);
      } else {
        AppendCp932(hit->second, outLine);
        if (hit->second != name) ++renamed;  // a mapping to the column's own name renames nothing
      }
    } else {
      ++dropped;
    }
    kept.push_back(keep);
  });
  // The kept columns as runs of neighbours, each copied from a line as one stretch of its bytes.
  std::vector<std::pair<size_t, size_t>> runs;  // [first, end) column numbers
  for (size_t column = 0; column < kept.size(); ++column) {
    if (!kept[column]) continue;
    if (!runs.empty() && runs.back().second == column)
      ++runs.back().second;
    else
      runs.emplace_back(column, column + 1);
  }
  Cp932LineWriter out(outputFile);
  out.RawLine(outLine);
  std::vector<std::string_view> fields;
  uint64_t lines = 0;
  while (reader.NextAsCp932(line)) {
    ++lines;
    // The kept fields of the header's columns; fields beyond its last column are dropped.
    SplitTabs(line, fields, kept.size());
    outLine.clear();
    bool any = false;
    for (const auto& [first, end] : runs) {
      if (first >= fields.size()) break;
      const size_t last = std::min(end, fields.size()) - 1;
      if (any) outLine.push_back('\t');
      const char* from = fields[first].data();
      outLine.append(from, static_cast<size_t>(fields[last].data() + fields[last].size() - from));
      any = true;
    }
    out.RawLine(outLine);
  }
  out.Commit();
  return RunAccount{CountFact(kLinesWrittenFact, lines), CountFact(kRenamedFact, renamed),
                    CountFact(kDroppedFact, dropped)};
}

ToolRun RunPelmoraExport(const Workspace& ws, const PathBox& ffFile, const std::filesystem::path& mappingFile) {
  const std::filesystem::path output = ws.outputDir / ToPath(kPelmoraOutput);
  try {
    std::optional<RunAccount> account = ConvertTSVWithMapping(ffFile.Path(), output, mappingFile);
    if (!account) return {ToolRun::Quiet{}};
    ToolRun run{ToolRun::Quiet{kPelmoraOutput}};
    run.account = std::move(*account);
    return run;
  } catch (const std::exception& e) {
    return {ToolRun::ConsoleFailure{u"Error: " + ErrorText(e)}};
  }
}

}  // namespace tolvik::checkup
