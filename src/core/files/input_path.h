#pragma once
// The existence test of an input path, before a tool reads it. The tools differ in whether a folder
// passes: where it does, reading it then fails with an error naming it; where it does not, the tool
// gives its "no file" warning instead.

#include <filesystem>

namespace tolvik {

enum class InputKind {
  File,          // an existing entry that is not a folder
  FileOrFolder,  // any existing entry
};

// The empty path never exists.
bool InputExists(const std::filesystem::path& path, InputKind kind);

// For a command that reads its input twice, as its window does (once when the file is chosen, once
// by the run): throws Error for an existing input that is no regular file, since the run would get
// only what the first reading left; a pipe (or socket) and a device (/dev/null, a terminal) are each
// refused in their own words. Anything else passes, to fail as it would.
void RequireReadableTwice(const std::filesystem::path& path);

}  // namespace tolvik
