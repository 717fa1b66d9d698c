/*
 * Gives temporary files names that can be recognised later, removes registered ones from a signal
 * handler and sweeps folders for abandoned ones. A registration claims a slot of a fixed table and
 * frees it when destroyed; the handler walks that table, whose slots are claimed and published
 * through atomics. The handler runs only once InstallTemporaryFileCleanup has been called. A sweep
 * picks files by name and type, then leaves the last decision to platform::RemoveIfAbandoned.
 */
#include "core/files/temporary_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/files/platform_file.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tolvik {

namespace {

#ifdef _WIN32
using NativeChar = wchar_t;
#else
using NativeChar = char;
#endif
using NativeString = std::basic_string<NativeChar>;
using NativeView = std::basic_string_view<NativeChar>;

constexpr std::string_view kMarker = ".tolvik-";
constexpr size_t kHexDigits = 8;
// The dot, the marker, the unique and the check digits.
constexpr size_t kNameOverhead = 1 + kMarker.size() + 2 * kHexDigits;
static_assert(kNameOverhead < kFileNameLimit);

// FNV-1a over the name's units, from a basis of the program's own: the check digits of a name.
uint32_t CheckOf(NativeView text) {
  uint32_t hash = 0x811C9DC5u ^ 0x746F6C76u;
  for (NativeChar c : text) {
    // The unsigned cast keeps a byte above 7F from being sign-extended where char is signed, which
    // would change the check digits.
    hash ^= static_cast<uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(c));
    hash *= 16777619u;
  }
  return hash;
}

void AppendHex(NativeString& out, uint32_t value) {
  // Starts at the top four bits, so the width is always eight: 0x1F gives "0000001f".
  // IsTemporaryName counts on that width.
  for (int shift = 28; shift >= 0; shift -= 4)
    out.push_back(static_cast<NativeChar>("0123456789abcdef"[(value >> shift) & 15]));
}

bool ReadHex(NativeView digits, uint32_t& value) {
  value = 0;
  for (NativeChar c : digits) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) return false;
    value = value << 4 | static_cast<uint32_t>(v);
  }
  return true;
}

// The length of the longest start of `name` within `limit` units that ends at a character's edge.
size_t CutAtCharacter(NativeView name, size_t limit) {
  if (name.size() <= limit) return name.size();
  // name[cut] is the first unit left out. With limit 4 and the UTF-8 bytes 61 62 63 E3 81 82,
  // name[4] is the continuation byte 81, so the cut steps back to 3, before E3.
  size_t cut = limit;
#ifdef _WIN32
  if (cut > 0 && name[cut] >= 0xDC00 && name[cut] <= 0xDFFF) --cut;  // not between a surrogate pair
#else
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // not inside UTF-8
#endif
  return cut;
}

// A fixed table, so that the signal handler reads it without locks or allocation: a slot is free (0),
// being filled (1) or holds a path to remove (2).
constexpr int kSlots = 32;
constexpr size_t kPathCapacity = 4096;
struct Slot {
  // Goes from 0 to 1 to claim the slot, to 2 once the path is complete, and back to 0 to free it.
  std::atomic<int> state{0};
  std::atomic<intptr_t> handle{0};  // Windows: the writer's open handle, 0 while there is none
  NativeChar path[kPathCapacity];
};
Slot gSlots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<intptr_t>::is_always_lock_free);

void RemoveRegistered() noexcept {
  for (Slot& slot : gSlots) {
    if (slot.state.load() != 2) continue;
#ifdef _WIN32
    // The process ends right after this: its streams are never used again.
    if (intptr_t handle = slot.handle.exchange(0)) ::CloseHandle(reinterpret_cast<HANDLE>(handle));
    ::DeleteFileW(slot.path);
#else
    ::unlink(slot.path);                                                            // an open file too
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
  // The signal is blocked while its own handler runs, so the one OnSignal raises stays pending
  // until the handler returns.
  action.sa_flags = SA_RESETHAND;
  ::sigaction(signalNumber, &action, nullptr);
}
#endif

}  // namespace

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, uint32_t unique) {
  const NativeString own = target.filename().native();
  NativeString name(1, NativeChar('.'));
  // The fixed parts take 1 + 8 + 16 = 25 units, which leaves 230 for the target's own name.
  name.append(own, 0, CutAtCharacter(own, kFileNameLimit - kNameOverhead));
  for (char c : kMarker) name.push_back(static_cast<NativeChar>(c));
  AppendHex(name, unique);
  // The check is computed before its digits are appended, so it covers everything in front of
  // them, the unique digits included.
  AppendHex(name, CheckOf(name));
  return target.parent_path() / std::filesystem::path(name);
}

bool IsTemporaryName(const std::filesystem::path& file) {
  const NativeString name = file.filename().native();
  // The lower bound, 26 units, also keeps the offsets below from wrapping around zero.
  if (name.size() < kNameOverhead + 1 || name.size() > kFileNameLimit || name.front() != NativeChar('.')) return false;
  const NativeView view(name);
  // Counted from the end, because the target's name may itself contain the marker.
  const NativeView marker = view.substr(view.size() - 2 * kHexDigits - kMarker.size(), kMarker.size());
  if (!std::equal(marker.begin(), marker.end(), kMarker.begin(), kMarker.end())) return false;
  uint32_t unique = 0;
  uint32_t check = 0;
  return ReadHex(view.substr(view.size() - 2 * kHexDigits, kHexDigits), unique) &&
         ReadHex(view.substr(view.size() - kHexDigits), check) &&
         check == CheckOf(view.substr(0, view.size() - kHexDigits));
}

TemporaryFileRegistration::TemporaryFileRegistration(const std::filesystem::path& file) {
  const auto& native = file.native();
  // The terminating zero needs room too, so 4095 units is the longest path. Here, as when all
  // slots are taken, slot_ stays -1 and the other methods do nothing.
  if (native.size() >= kPathCapacity) return;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!gSlots[i].state.compare_exchange_strong(expected, 1)) continue;
    native.copy(gSlots[i].path, native.size());
    gSlots[i].path[native.size()] = 0;
    gSlots[i].handle.store(0);
    // Stored last: a handler that sees 2 finds a whole path and no handle left by an earlier
    // owner.
    gSlots[i].state.store(2);
    slot_ = i;
    return;
  }
}

TemporaryFileRegistration::~TemporaryFileRegistration() {
  if (slot_ >= 0) gSlots[slot_].state.store(0);
}

void TemporaryFileRegistration::Opened([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
  // The call with nullptr has to come before the stream is closed, or the handler could close a
  // handle value that by then belongs to something else.
  if (slot_ >= 0) gSlots[slot_].handle.store(stream ? ::_get_osfhandle(::_fileno(stream)) : 0);
#endif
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
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code typeEc;
    // symlink_status does not follow links, so a link with a matching name is passed over.
    if (IsTemporaryName(it->path()) && it->symlink_status(typeEc).type() == std::filesystem::file_type::regular)
      candidates.push_back(it->path());
  }
  std::vector<std::filesystem::path> removed;
  for (const auto& file : candidates)
    if (platform::RemoveIfAbandoned(file)) removed.push_back(file);
  return removed;
}

void SweepFolderOnce(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> swept;
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code ec;
  // Brings spellings together: "out" and "./out" give the same key.
  std::filesystem::path key = std::filesystem::absolute(where, ec).lexically_normal();
  if (ec) key = where;
  {
    // The lock covers the set, not the sweep. A folder is marked before its sweep begins, so a
    // second caller returns without waiting for it.
    std::lock_guard lock(mutex);
    if (!swept.insert(key).second) return;
  }
  RemoveStaleTemporaryFiles(where);
}

}  // namespace tolvik
