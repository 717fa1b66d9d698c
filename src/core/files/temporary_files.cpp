#include "core/files/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

#include "core/files/platform_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tolvik {

namespace {

constexpr char kMarker[] = ".tolvik-";

#ifdef _WIN32
using NativeChar = wchar_t;
#else
using NativeChar = char;
#endif

// A fixed table, so that the signal handler reads it without locks or allocation: a slot is free (0),
// being filled (1) or holds a path to remove (2).
constexpr int kSlots = 32;
constexpr size_t kPathCapacity = 4096;
struct Slot {
  std::atomic<int> state{0};
  NativeChar path[kPathCapacity];
};
Slot gSlots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free);

void RemoveRegistered() noexcept {
  for (Slot& slot : gSlots) {
    if (slot.state.load() != 2) continue;
#ifdef _WIN32
    ::DeleteFileW(slot.path);
#else
    ::unlink(slot.path);
#endif
  }
}

#ifdef _WIN32
void OnSignal(int signalNumber) {
  RemoveRegistered();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void Catch(int signalNumber) {
  auto previous = std::signal(signalNumber, OnSignal);
  if (previous == SIG_IGN) std::signal(signalNumber, SIG_IGN);
}
#else
void OnSignal(int signalNumber) {
  int savedErrno = errno;
  RemoveRegistered();
  errno = savedErrno;
  // SA_RESETHAND has put back the default action: the raised signal ends the process once this
  // handler returns, with the status the signal gives.
  ::raise(signalNumber);
}

void Catch(int signalNumber) {
  struct sigaction previous {};
  if (::sigaction(signalNumber, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  ::sigaction(signalNumber, &action, nullptr);
}
#endif

// The process id a temporary name carries, or 0 when `name` is no temporary name of this program.
unsigned long WriterOf(const std::filesystem::path& name) {
  const std::u8string utf8 = name.filename().u8string();  // never the ANSI code page
  const std::string text(utf8.begin(), utf8.end());
  if (text.empty() || text.front() != '.') return 0;
  size_t marker = text.rfind(kMarker);
  if (marker == std::string::npos || marker == 0) return 0;
  size_t pidStart = marker + sizeof kMarker - 1;
  size_t dash = text.find('-', pidStart);
  if (dash == std::string::npos || dash == pidStart || dash + 1 == text.size()) return 0;
  for (size_t i = pidStart; i < text.size(); ++i)
    if (i != dash && (text[i] < '0' || text[i] > '9')) return 0;
  if (dash - pidStart > 10) return 0;
  return std::stoul(text.substr(pidStart, dash - pidStart));
}

}  // namespace

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned long serial) {
  std::filesystem::path name(".");
  name += target.filename();
  name += kMarker + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(serial);
  return target.parent_path() / name;
}

TemporaryFileRegistration::TemporaryFileRegistration(const std::filesystem::path& file) {
  const auto& native = file.native();
  if (native.size() >= kPathCapacity) return;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!gSlots[i].state.compare_exchange_strong(expected, 1)) continue;
    native.copy(gSlots[i].path, native.size());
    gSlots[i].path[native.size()] = 0;
    gSlots[i].state.store(2);
    slot_ = i;
    return;
  }
}

TemporaryFileRegistration::~TemporaryFileRegistration() {
  if (slot_ >= 0) gSlots[slot_].state.store(0);
}

void InstallTemporaryFileCleanup() {
#ifdef _WIN32
  for (int signalNumber : {SIGINT, SIGTERM, SIGBREAK}) Catch(signalNumber);
#else
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) Catch(signalNumber);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> stale;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    unsigned long writer = WriterOf(it->path());
    if (writer != 0 && !platform::ProcessIsRunning(writer)) stale.push_back(it->path());
  }
  std::vector<std::filesystem::path> removed;
  for (const auto& file : stale) {
    std::error_code removeEc;
    if (std::filesystem::remove(file, removeEc)) removed.push_back(file);
  }
  return removed;
}

}  // namespace tolvik
