#pragma once
// WrtSet: a line list as CP932 text, CR LF after every line, no byte-order mark, no 1A, replacing the
// file. A bare name lands in the workspace's output folder (the program folder of the desktop).

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/run/workspace.h"

namespace tolvik {

// Where WrtSet puts `stFile`: a name without a folder part goes into ws.outputDir.
std::filesystem::path OutputPath(const Workspace& ws, const std::filesystem::path& stFile);

void WrtSet(const Workspace& ws, const std::filesystem::path& stFile, const std::vector<std::u16string>& SList);
// Lines already in CP932 bytes (raw lines kept as read) are written as they are.
void WrtSet(const Workspace& ws, const std::filesystem::path& stFile, const std::vector<std::string>& SList);

// A streaming WrtSet for outputs too large to hold: lines are encoded as they come.
class LineWriter {
 public:
  LineWriter(const Workspace& ws, const std::filesystem::path& stFile);
  void Line(std::u16string_view text);   // encoded as CP932, then CR LF
  void RawLine(std::string_view bytes);  // written as it is, then CR LF
  void Commit();
  // Commits under another name of the same folder, for an output named by what it holds: `stFile` as
  // the constructor takes it (a bare name lands in ws.outputDir).
  void CommitAs(const Workspace& ws, const std::filesystem::path& stFile);

 private:
  AtomicFileWriter writer_;
  std::string scratch_;
};

}  // namespace tolvik
