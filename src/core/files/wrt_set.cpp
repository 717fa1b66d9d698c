/*
 * Writes lists of lines to a file through a LineWriter opened on the resolved path: one call per
 * line, then Commit. Text lines are encoded as CP932 on the way, byte lines go out untouched.
 */
#include "core/files/wrt_set.h"

#include "core/text/cp932.h"

namespace tolvik {

std::filesystem::path OutputPath(const Workspace& ws, const std::filesystem::path& stFile) {
  // A relative path with a folder part, such as sub/a.txt, is also returned as given, not placed
  // under outputDir.
  if (stFile.has_parent_path() || stFile.is_absolute()) return stFile;
  return ws.outputDir / stFile;
}

LineWriter::LineWriter(const Workspace& ws, const std::filesystem::path& stFile) : writer_(OutputPath(ws, stFile)) {}

void LineWriter::Line(std::u16string_view text) {
  // The encoder appends, so without this clearing the previous line would be written again.
  scratch_.clear();
  AppendCp932(text, scratch_);
  scratch_ += "\r\n";
  writer_.Write(scratch_);
}

void LineWriter::RawLine(std::string_view bytes) {
  writer_.Write(bytes);
  writer_.Write("\r\n");
}

void LineWriter::Commit() {
  writer_.Commit();
}

void LineWriter::CommitAs(const Workspace& ws, const std::filesystem::path& stFile) {
  writer_.CommitAs(OutputPath(ws, stFile));
}

void WrtSet(const Workspace& ws, const std::filesystem::path& stFile, const std::vector<std::u16string>& SList) {
  LineWriter out(ws, stFile);
  for (const auto& line : SList) out.Line(line);
  out.Commit();
}

void WrtSet(const Workspace& ws, const std::filesystem::path& stFile, const std::vector<std::string>& SList) {
  LineWriter out(ws, stFile);
  for (const auto& line : SList) out.RawLine(line);
  out.Commit();
}

}  // namespace tolvik
