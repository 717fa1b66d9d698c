#include "cli/command_line.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdlib>

#include "core/text/utf.h"
#endif

namespace tolvik::platform {

#ifdef _WIN32

std::vector<std::string> SplitCommandLine(const wchar_t* commandLine) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(commandLine, &count);
  if (!wide) return args;
  for (int i = 0; i < count; ++i) {
    std::wstring_view arg(wide[i]);
    args.push_back(ToUtf8(std::u16string(arg.begin(), arg.end())));
  }
  ::LocalFree(wide);
  return args;
}

namespace {
UINT gConsoleCodePage = 0;
}  // namespace

std::vector<std::string> Utf8Arguments(int, char**) {
  // The console shows the program's UTF-8 as text; the user's console gets its code page back at exit.
  gConsoleCodePage = ::GetConsoleOutputCP();
  if (gConsoleCodePage != 0 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit([] { ::SetConsoleOutputCP(gConsoleCodePage); });
  std::vector<std::string> args = SplitCommandLine(::GetCommandLineW());
  if (!args.empty()) args.erase(args.begin());
  return args;
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

}  // namespace tolvik::platform
