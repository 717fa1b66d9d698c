#include "support/run_cli.h"

#include "core/text/utf.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

#include <thread>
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

void Drain(HANDLE pipe, std::string& into) {
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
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
  // Each pipe's child end is made inheritable only for the start, so that no other handle leaks.
  Handle outRead, outWrite, errRead, errWrite, nul;
  if (!::CreatePipe(&outRead.h, &outWrite.h, nullptr, 0) || !::CreatePipe(&errRead.h, &errWrite.h, nullptr, 0))
    return result;
  if (stdoutTo == CliStdout::ClosedPipe) outRead.Close();  // no reader from the start: every write fails
  nul.h = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  for (HANDLE h : {outWrite.h, errWrite.h, nul.h}) ::SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

  std::vector<std::u16string> line{FromPath(cli)};
  for (const std::string& a : args) line.push_back(FromUtf8(a));
  std::wstring commandLine = Wide(WindowsCommandLine(line));
  std::wstring folder = workingDir.empty() ? std::wstring() : workingDir.wstring();

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.h;
  startup.hStdOutput = outWrite.h;
  startup.hStdError = errWrite.h;
  PROCESS_INFORMATION process{};
  const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  outWrite.Close();  // the child holds the only writing ends now, so the reads end when it does
  errWrite.Close();
  nul.Close();
  if (!started) return result;
  Handle processHandle, threadHandle;
  processHandle.h = process.hProcess;
  threadHandle.h = process.hThread;

  std::thread errReader([&] { Drain(errRead.h, result.err); });
  if (outRead.h) Drain(outRead.h, result.out);
  errReader.join();
  result.out = WithLfLineEnds(result.out);
  result.err = WithLfLineEnds(result.err);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  result.status = static_cast<int>(code);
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
