#pragma once
// The program's arguments as UTF-8, as the command line reads them. On Windows, main's argv holds the
// ANSI code page, which cannot carry a Japanese file name; the arguments are taken from the UTF-16
// command line instead, and the console is told that the program writes UTF-8.

#include <string>
#include <vector>

namespace tolvik::platform {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

#ifdef _WIN32
// A Windows command line split as the C runtime splits it, each argument in UTF-8 (the program's
// name included).
std::vector<std::string> SplitCommandLine(const wchar_t* commandLine);
#endif

}  // namespace tolvik::platform
