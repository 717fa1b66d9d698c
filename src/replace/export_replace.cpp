#include "replace/export_replace.h"

#include <exception>
#include <vector>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/input_path.h"
#include "core/files/output_name.h"
#include "core/files/text_file.h"
#include "core/records/comma.h"
#include "core/run/messages.h"
#include "core/run/workspace.h"
#include "core/text/cp932.h"
#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik::replace {

namespace {

// A key is exchanged only where it stands as a whole token, so that a longer number holding it
// (0000000123 inside 00000001234) stays intact. The bounding characters are single bytes in CP932,
// never part of a double-byte character, so the same scan works on raw lines.
template <class Ch>
bool IsTokenEdge(Ch c) {
  return c == Ch(',') || c == Ch('"') || detail::Code(c) <= 32;
}

// Every whole-token occurrence of `key` exchanged for `to`, scanning left to right, into `out`.
template <class Ch>
void ReplaceTokens(std::basic_string_view<Ch> line, std::basic_string_view<Ch> key, std::basic_string_view<Ch> to,
                   std::basic_string<Ch>& out) {
  out.clear();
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
}

// What one line's conversion reuses from line to line.
template <class Ch>
struct LineScratch {
  std::vector<std::basic_string<Ch>> items;
  std::basic_string<Ch> newNumber;  // in the line's own code units
  std::basic_string<Ch> out;
};

// One output line: the line itself when its key has no definition, else the exchanged line held in
// `scratch`. Ch is char for CP932 bytes (the key is decoded only to look it up) and char16_t for text
// read from a Unicode file.
template <class Ch>
std::basic_string_view<Ch> ConvertLine(std::basic_string_view<Ch> line, const DefinitionTable& table,
                                       const DefinitionIndex& index, size_t lineNo, const std::filesystem::path& file,
                                       LineScratch<Ch>& scratch) {
  SplitDelimited<Ch>(line, Ch(','), false, scratch.items);
  if (scratch.items.size() < 2)
    throw Error(u"項目が2つに満たない行があります（" + IntText(static_cast<int64_t>(lineNo)) + u"行目）：" +
                FromPath(file));
  std::basic_string_view<Ch> key;
  long k;
  if constexpr (sizeof(Ch) == 1) {
    key = TrimBytes(scratch.items[1]);
    if (key.empty()) return line;
    k = index.Find(DecodeCp932(key));
  } else {
    key = TrimView(scratch.items[1]);
    if (key.empty()) return line;
    k = index.Find(key);
  }
  if (k < 0) return line;
  const std::u16string& newNumber = table.mlsList2[static_cast<size_t>(k)];
  if constexpr (sizeof(Ch) == 1) {
    scratch.newNumber.clear();
    AppendCp932(newNumber, scratch.newNumber);
    ReplaceTokens<Ch>(line, key, scratch.newNumber, scratch.out);
  } else {
    ReplaceTokens<Ch>(line, key, newNumber, scratch.out);
  }
  return scratch.out;
}

}  // namespace

std::u16string ExportOutputName(std::u16string_view inputName) {
  if (inputName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(inputName, u".txt", u"R.txt");
  return InsertBeforeExtension(inputName, u"R");
}

ToolRun Cnv(const Workspace& ws, const std::filesystem::path& pstFile, const DefinitionTable& table) {
  if (!InputExists(pstFile, InputKind::FileOrFolder)) return ToolRun::Warning(kFileMissing);
  const DefinitionIndex index(table);
  // A CP932 file keeps each line in its own bytes, so an untouched line is copied exactly.
  TextLineReader reader(pstFile);
  std::u16string name = ExportOutputName(FromPath(pstFile.filename()));
  CheckOutputName(name);  // "in." would give "inR.", which Windows writes as "inR"
  Cp932LineWriter output(OutputPath(ws, ToPath(name)));
  LineScratch<char> bytes;
  LineScratch<char16_t> text;
  size_t lineNo = 0;
  // A short line ends the conversion but not the reading: a file that cannot be read to its end is
  // reported as such, wherever its first short line stands.
  std::exception_ptr shortLine;
  auto convert = [&](auto line) {
    using Ch = typename decltype(line)::value_type;
    ++lineNo;
    if (shortLine) return;
    try {
      if constexpr (sizeof(Ch) == 1)
        output.RawLine(ConvertLine(line, table, index, lineNo, pstFile, bytes));
      else
        output.Line(ConvertLine(line, table, index, lineNo, pstFile, text));
    } catch (const Error&) {
      shortLine = std::current_exception();
    }
  };
  while (reader.Next(convert)) {
  }
  if (shortLine) std::rethrow_exception(shortLine);
  if (output.empty()) return ToolRun::Warning(kNotFfFile);
  output.Commit();
  return ToolRun::Wrote(std::move(name));
}

}  // namespace tolvik::replace
