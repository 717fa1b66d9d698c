#pragma once
// tolvik-cli as a whole: the general help, the version, and a command's run in four stages (its
// arguments read, its workspace made, the checks before it runs, the run).

#include <string>
#include <vector>

namespace tolvik::cli {

// The arguments after the program's name, in UTF-8; returns the exit status.
int Main(const std::vector<std::string>& args);

}  // namespace tolvik::cli
