/*
 * Asks the operating system for the program's folder and the local date, with one branch for
 * Windows and one for other systems.
 */
#include "cli/platform.h"

#include <ctime>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace tolvik::cli {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A result equal to the buffer size means the path was cut, so the buffer doubles, 260 to 520,
    // and the call is repeated.
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);  // cut short: a longer path than MAX_PATH
  }
  return std::filesystem::path(name).parent_path();
#else
  std::error_code ec;
  // With ec, a failed read gives an empty path instead of an exception.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : executable.parent_path();
#endif
}

Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  ::localtime_s(&local, &now);
#else
  ::localtime_r(&now, &local);
#endif
  // tm counts years from 1900 and months from 0: 124 and 3 give April 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tolvik::cli
