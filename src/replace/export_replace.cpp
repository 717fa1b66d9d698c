#include "replace/export_replace.h"

#include <exception>
#include <optional>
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

// The run's account of the lines.
constexpr char16_t kExchangedFact[] = u"カルテ番号を置き換えた行";

struct LineCounts {
  uint64_t exchanged = 0;
  FirstMetList unmapped{KeyCase::IgnoreAscii};  // as the definitions are looked up
};

// What one line's conversion reuses from line to line.
template <class Ch>
struct LineScratch {
  std::basic_string<Ch> item;       // an item that lost doubled quotes
  std::basic_string<Ch> newNumber;  // in the line's own code units
  std::basic_string<Ch> out;
  std::string bytes;
};

// One output line: the line itself when its key has no definition, else the exchanged line held in
// `scratch`. Ch is char for CP932 bytes (looked up by their bytes) and char16_t for text read from a
// Unicode file. Only items 0 and 1 are split off: the key is item 1, and the line needs two items.
template <class Ch>
std::basic_string_view<Ch> ConvertLine(std::basic_string_view<Ch> line, const DefinitionTable& table, size_t lineNo,
                                       const std::filesystem::path& file, LineScratch<Ch>& scratch,
                                       LineCounts& counts) {
  DelimitedItems<Ch> items(line, Ch(','), false);
  std::basic_string_view<Ch> item;
  if (!items.Next(item, scratch.item) || !items.Next(item, scratch.item))
    throw Error(u"項目が2つに満たない行があります（" + IntText(static_cast<int64_t>(lineNo)) + u"行目）：" +
                FromPath(file));
  std::basic_string_view<Ch> key;
  std::optional<uint32_t> k;
  if constexpr (sizeof(Ch) == 1) {
    key = TrimBytes(item);
    if (key.empty()) return line;
    k = table.Find(key, TextEncoding::Cp932);
  } else {
    key = TrimView(item);
    if (key.empty()) return line;
    k = table.Find(key);
  }
  if (!k) {
    if constexpr (sizeof(Ch) == 1)
      counts.unmapped.Add(key, TextEncoding::Cp932);
    else
      counts.unmapped.Add(key);
    return line;
  }
  ++counts.exchanged;
  const std::string_view newNumber = table.NewNumberCp932(*k, scratch.bytes);
  if constexpr (sizeof(Ch) == 1) {
    // The key may be a view of scratch.item: the exchange writes elsewhere.
    ReplaceTokens<Ch>(line, key, newNumber, scratch.out);
  } else {
    // Decoding the CP932 of the new number gives the text whose CP932 the output line holds.
    scratch.newNumber = DecodeCp932(newNumber);
    ReplaceTokens<Ch>(line, key, scratch.newNumber, scratch.out);
  }
  return scratch.out;
}

}  // namespace

std::u16string ExportOutputName(std::u16string_view inputName) {
  if (inputName.find(u".txt") != std::u16string_view::npos) return ReplaceAll(inputName, u".txt", u"R.txt");
  return InsertBeforeExtension(inputName, u"R");
}

ToolRun Cnv(const Workspace& ws, const std::filesystem::path& exportFile, const DefinitionTable& table) {
  if (!InputExists(exportFile, InputKind::FileOrFolder)) return ToolRun::Warning(kFileMissing);
  // A CP932 file keeps each line in its own bytes, so an untouched line is copied exactly.
  TextLineReader reader(exportFile);
  std::u16string name = ExportOutputName(FromPath(exportFile.filename()));
  CheckOutputName(name);  // "in." would give "inR.", which Windows writes as "inR"
  Cp932LineWriter output(OutputPath(ws, ToPath(name)));
  LineScratch<char> bytes;
  LineScratch<char16_t> text;
  LineCounts counts;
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
        output.RawLine(ConvertLine(line, table, lineNo, exportFile, bytes, counts));
      else
        output.Line(ConvertLine(line, table, lineNo, exportFile, text, counts));
    } catch (const Error&) {
      shortLine = std::current_exception();
    }
  };
  while (reader.Next(convert)) {
  }
  if (shortLine) std::rethrow_exception(shortLine);
  if (output.empty()) return ToolRun::Warning(kNotFfFile);
  output.Commit();
  ToolRun run = ToolRun::Wrote(std::move(name));
  run.account = {CountFact(kDefinitionsFact, table.size()), CountFact(kLinesWrittenFact, lineNo),
                 CountFact(kExchangedFact, counts.exchanged), ListFact(kUnmappedFact, counts.unmapped.Items())};
  return run;
}

}  // namespace tolvik::replace
