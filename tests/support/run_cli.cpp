#include "support/run_cli.h"

#include "core/text/utf.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#endif

namespace tolvik::test {

std::u16string WindowsCommandLine(const std::vector<std::u16string>& args) {
  std::u16string line;
  for (const std::u16string& arg : args) {
    if (!line.empty()) line += u' ';
    if (!arg.empty() && arg.find_first_of(u" \t\n\v\"") == std::u16string::npos) {
      line += arg;
      continue;
    }
    // Inside quotes, backslashes are literal unless they precede a quote: then each one is doubled
    // and the quote escaped, and so are the backslashes before the closing quote.
    line += u'"';
    size_t backslashes = 0;
    for (char16_t c : arg) {
      if (c == u'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
      backslashes = 0;
      line += c;
    }
    line.append(2 * backslashes, u'\\');
    line += u'"';
  }
  return line;
}

#ifdef _WIN32

bool CanRedirect(CliStdout stdoutTo) {
  return stdoutTo != CliStdout::FullDisk;
}

namespace {

struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  void Close() {
    if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    h = nullptr;
  }
};

std::wstring Wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

// A temporary file for one of the program's streams, removed when the last handle to it closes. A
// file, not a pipe: a process the program starts may hold a pipe's writing end long after the
// program ended (under wine its desktop process does), and the reading would not end.
HANDLE StreamFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (!::GetTempPathW(MAX_PATH + 1, folder) || !::GetTempFileNameW(folder, L"tcl", 0, name)) return nullptr;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadFromStart(HANDLE file) {
  std::string bytes;
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return bytes;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

// The C runtime writes the program's line ends as CR LF on Windows (text mode): the tests compare
// the lines, so they get them with LF as on Linux.
std::string WithLfLineEnds(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

}  // namespace

CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args, CliStdout stdoutTo,
                 const std::filesystem::path& workingDir) {
  CliResult result;
  // The handles the program gets are the only inheritable ones, and the test closes its own copy of
  // the closed pipe's writing end once the program has it.
  Handle out, err, pipeRead, pipeWrite, nul;
  err.h = StreamFile();
  if (stdoutTo == CliStdout::ClosedPipe) {
    if (!::CreatePipe(&pipeRead.h, &pipeWrite.h, nullptr, 0)) return result;
    pipeRead.Close();  // no reader from the start: every write fails
    ::SetHandleInformation(pipeWrite.h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  } else {
    out.h = StreamFile();
  }
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  nul.h = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  if (!err.h || err.h == INVALID_HANDLE_VALUE || (!out.h && !pipeWrite.h) || out.h == INVALID_HANDLE_VALUE)
    return result;

  std::vector<std::u16string> line{FromPath(cli)};
  for (const std::string& a : args) line.push_back(FromUtf8(a));
  std::wstring commandLine = Wide(WindowsCommandLine(line));
  std::wstring folder = workingDir.empty() ? std::wstring() : workingDir.wstring();

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.h;
  startup.hStdOutput = out.h ? out.h : pipeWrite.h;
  startup.hStdError = err.h;
  PROCESS_INFORMATION process{};
  const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  pipeWrite.Close();
  nul.Close();
  if (!started) return result;
  Handle processHandle, threadHandle;
  processHandle.h = process.hProcess;
  threadHandle.h = process.hThread;

  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  result.status = static_cast<int>(code);
  if (out.h) result.out = WithLfLineEnds(ReadFromStart(out.h));
  result.err = WithLfLineEnds(ReadFromStart(err.h));
  PROCESS_MEMORY_COUNTERS memory{};
  if (::K32GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
    result.peakKb = static_cast<long>(memory.PeakWorkingSetSize / 1024);
  return result;
}

#else

bool CanRedirect(CliStdout) {
  return true;
}

namespace {
std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

CliResult RunCli(const std::filesystem::path& cli, const std::vector<std::string>& args, CliStdout stdoutTo,
                 const std::filesystem::path& workingDir) {
  char outName[] = "/tmp/tolvik-cli-out-XXXXXX";
  char errName[] = "/tmp/tolvik-cli-err-XXXXXX";
  int outFd = ::mkstemp(outName);
  int errFd = ::mkstemp(errName);
  int childOut = outFd;
  if (stdoutTo == CliStdout::FullDisk) childOut = ::open("/dev/full", O_WRONLY);
  if (stdoutTo == CliStdout::ClosedPipe) {
    int ends[2];
    if (::pipe(ends) == 0) {
      ::close(ends[0]);  // no reader from the start: every write fails
      childOut = ends[1];
    }
  }
  CliResult result;
  // Everything the child needs is made before the fork: it only redirects and starts the program.
  std::vector<std::string> storage{std::filesystem::absolute(cli).string()};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(childOut, 1);
    ::dup2(errFd, 2);
    int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, 0);
    if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  result.peakKb = usage.ru_maxrss;
  if (childOut != outFd) ::close(childOut);
  ::close(outFd);
  ::close(errFd);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(outName);
  result.err = Slurp(errName);
  ::unlink(outName);
  ::unlink(errName);
  return result;
}

#endif

}  // namespace tolvik::test
