#include "checkup/pelmora.h"

#include <unordered_map>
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

  std::vector<std::string_view> fields;
  SplitTabs(line, fields);
  std::vector<bool> kept(fields.size(), true);
  std::vector<std::string> header;
  std::u16string name;
  for (size_t i = 0; i < fields.size(); ++i) {
    DecodeCp932(fields[i], name);
    auto hit = mapping.find(NormalizeKey(name));
    if (hit == mapping.end()) {
      header.emplace_back(fields[i]);
    } else if (!hit->second.empty()) {
      header.push_back(EncodeCp932(hit->second));
    } else {
      kept[i] = false;
    }
  }
  Cp932LineWriter out(OutputFile);
  out.RawLine(JoinAt(header, '\t'));
  std::vector<std::string_view> keptFields;
  while (reader.NextAsCp932(line)) {
    SplitTabs(line, fields);
    keptFields.clear();
    for (size_t i = 0; i < fields.size() && i < kept.size(); ++i)
      if (kept[i]) keptFields.push_back(fields[i]);
    out.RawLine(JoinAt(keptFields, '\t'));
  }
  out.Commit();
  return true;
}

ToolRun RunPelmoraExport(const Workspace& ws, const PathBox& edit1, const std::filesystem::path& mappingFile) {
  const std::filesystem::path output = ws.outputDir / ToPath(kPelmoraOutput);
  try {
    if (ConvertTSVWithMapping(edit1.Path(), output, mappingFile)) return {ToolRun::Quiet{kPelmoraOutput}};
    return {ToolRun::Quiet{}};
  } catch (const std::exception& e) {
    return {ToolRun::ConsoleFailure{u"Error: " + ErrorText(e)}};
  }
}

}  // namespace tolvik::checkup
