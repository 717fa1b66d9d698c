#include "replace/export_replace.h"

#include <vector>

#include "core/comma.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/utf.h"
#include "core/wrt_set.h"
#include "replace/file_check.h"

namespace tolvik::replace {

namespace {

// A key is exchanged only where it stands as a whole token, so that a longer number holding it
// (0000000123 inside 00000001234) stays intact. The bounding characters are single bytes in CP932,
// never part of a double-byte character, so the same scan works on raw lines.
template <class Ch>
bool IsTokenEdge(Ch c) {
  return c == Ch(',') || c == Ch('"') || detail::Code(c) <= 32;
}

// Every whole-token occurrence of `key` exchanged for `to`, scanning left to right.
template <class Ch>
std::basic_string<Ch> ReplaceTokens(std::basic_string_view<Ch> line, std::basic_string_view<Ch> key,
                                    std::basic_string_view<Ch> to) {
  std::basic_string<Ch> out;
  if (key.empty()) return std::basic_string<Ch>(line);
  size_t done = 0;
  size_t at = line.find(key);
  while (at != std::basic_string_view<Ch>::npos) {
    size_t end = at + key.size();
    bool token = (at == 0 || IsTokenEdge(line[at - 1])) && (end == line.size() || IsTokenEdge(line[end]));
    if (token) {
      out.append(line.substr(done, at - done));
      out.append(to);
      done = end;
      at = line.find(key, end);
    } else {
      at = line.find(key, at + 1);
    }
  }
  out.append(line.substr(done));
  return out;
}

// One output line; the line itself when its key has no definition. Ch is char for CP932 bytes (the
// key is decoded only to look it up) and char16_t for text read from a Unicode file.
template <class Ch>
std::basic_string<Ch> ConvertLine(std::basic_string_view<Ch> line, const DefinitionTable& table,
                                  const DefinitionIndex& index, size_t lineNo, const std::filesystem::path& file,
                                  std::vector<std::basic_string<Ch>>& items) {
  SplitDelimited<Ch>(line, Ch(','), false, items);
  if (items.size() < 2)
    throw Error(u"項目が2つに満たない行があります（" + IntText(static_cast<int64_t>(lineNo)) + u"行目）：" +
                FromPath(file));
  std::basic_string<Ch> key;
  std::u16string keyText;
  if constexpr (sizeof(Ch) == 1) {
    key = TrimBytes(items[1]);
    keyText = DecodeCp932(key);
  } else {
    key = Trim(items[1]);
    keyText = key;
  }
  if (key.empty()) return std::basic_string<Ch>(line);
  long k = index.Find(keyText);
  if (k < 0) return std::basic_string<Ch>(line);
  const std::u16string& newNumber = table.mlsList2[static_cast<size_t>(k)];
  if constexpr (sizeof(Ch) == 1)
    return ReplaceTokens<Ch>(line, key, EncodeCp932(newNumber));
  else
    return ReplaceTokens<Ch>(line, key, newNumber);
}

}  // namespace

std::u16string ExportOutputName(std::u16string_view inputName) {
  if (inputName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(inputName, u".txt", u"R.txt");
  return InsertBeforeExtension(inputName, u"R");
}

ToolRun Cnv(const Workspace& ws, const std::filesystem::path& pstFile, const DefinitionTable& table) {
  if (!FileExists(pstFile)) return ToolRun::Warning(kFileMissing);
  const DefinitionIndex index(table);
  std::vector<std::string> output;
  std::string bytes = ReadFileBytes(pstFile);
  size_t bom = 0;
  if (EncodingFromBom(bytes, &bom) == TextEncoding::Cp932) {
    // The usual case: lines are handled in their own bytes, so an untouched line is copied exactly.
    std::vector<std::string> items;
    std::vector<std::string_view> lines = SplitLinesAnyBreak(bytes);
    output.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      output.push_back(ConvertLine<char>(lines[i], table, index, i + 1, pstFile, items));
  } else {
    std::vector<std::u16string> items;
    LoadedText text = LoadWholeFile(pstFile);
    output.reserve(text.lines.size());
    for (size_t i = 0; i < text.lines.size(); ++i)
      output.push_back(EncodeCp932(ConvertLine<char16_t>(text.lines[i], table, index, i + 1, pstFile, items)));
  }
  if (output.empty()) return ToolRun::Warning(kNotFfFile);
  std::u16string name = ExportOutputName(FromPath(pstFile.filename()));
  WrtSet(ws, ToPath(name), output);
  return ToolRun::Wrote(std::move(name));
}

}  // namespace tolvik::replace
