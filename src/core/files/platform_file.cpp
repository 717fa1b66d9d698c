#include "core/files/platform_file.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvik::platform {

#ifdef _WIN32

std::FILE* OpenForBinaryReading(const std::filesystem::path& file, SystemError& error) {
  std::FILE* f = ::_wfopen(file.c_str(), L"rb");
  if (!f) error = SystemError::FromErrno(errno);
  return f;
}

std::FILE* CreateNewForWriting(const std::filesystem::path& file, SystemError& error) {
  // No delete sharing: while this handle is open, a sweep's DeleteFileW is refused. Readers may open
  // it (the merged FF1 file is read back while its writer holds it).
  HANDLE handle =
      ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = SystemError::FromWindows(::GetLastError());
    return nullptr;
  }
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    error = SystemError::FromErrno(errno);
    ::CloseHandle(handle);
    ::DeleteFileW(file.c_str());
    return nullptr;
  }
  std::FILE* f = ::_fdopen(fd, "wb");
  if (!f) {
    error = SystemError::FromErrno(errno);
    ::_close(fd);
    ::DeleteFileW(file.c_str());
  }
  return f;
}

bool RemoveIfAbandoned(const std::filesystem::path& file) {
  // A writer closes its file before it renames it (Windows renames no open file by its name): a file
  // written to within the last minute may be one on its way to its name.
  constexpr ULONGLONG kSettle = 60ull * 10'000'000;  // in 100 ns
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  if (ticks(now) < ticks(data.ftLastWriteTime) + kSettle) return false;
  return ::DeleteFileW(file.c_str()) != 0;  // refused while a writer's handle is open
}

bool SyncToDisk(std::FILE* file, SystemError& error) {
  HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
    error = SystemError::FromWindows(::GetLastError());
    return false;
  }
  return true;
}

void KeepAttributesOf(std::FILE* file, const std::filesystem::path& replaced) {
  const DWORD old = ::GetFileAttributesW(replaced.c_str());
  if (old == INVALID_FILE_ATTRIBUTES || (old & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Read-only stays out: the rename over a read-only file is refused, as it should be.
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  FILE_BASIC_INFO info{};  // times of zero stay as they are
  info.FileAttributes = (old & kKept) ? (old & kKept) : FILE_ATTRIBUTE_NORMAL;
  HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  ::SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info);
}

bool CloseAndRenameOver(std::FILE* file, const std::filesystem::path& from, const std::filesystem::path& to,
                        SystemError& error) {
  if (std::fclose(file) != 0) {
    error = SystemError::FromErrno(errno);
    return false;
  }
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = SystemError::FromWindows(::GetLastError());
    return false;
  }
  return true;
}

void SyncFolder(const std::filesystem::path&) {}

unsigned long CurrentProcessId() {
  return ::GetCurrentProcessId();
}

#else

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a file system without locks answers; its files can then never be proved free.
bool LocksUnsupported(int err) {
  return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL || err == ENOSYS;
}

}  // namespace

std::FILE* OpenForBinaryReading(const std::filesystem::path& file, SystemError& error) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) error = SystemError::FromErrno(errno);
  return f;
}

std::FILE* CreateNewForWriting(const std::filesystem::path& file, SystemError& error) {
  // 0666 less the umask: the permissions any new file of the user gets.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = SystemError::FromErrno(errno);
    return nullptr;
  }
  int locked;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  const int lockError = locked == 0 || LocksUnsupported(errno) ? 0 : errno;
  // A sweep may have taken the file in the moment between its creation and the lock: the name must
  // still be this file's.
  struct stat opened {};
  struct stat named {};
  if (lockError != 0 || ::fstat(fd, &opened) != 0 || ::stat(file.c_str(), &named) != 0 || !SameFile(opened, named)) {
    error = SystemError::FromErrno(lockError != 0 ? lockError : EEXIST);
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    error = SystemError::FromErrno(errno);
    ::close(fd);
    ::unlink(file.c_str());
  }
  return f;
}

bool RemoveIfAbandoned(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  // The lock is a writer's for as long as it writes; once the sweep holds it no writer can take the
  // file back, and the name is checked to be still the file that was locked.
  struct stat opened {};
  struct stat named {};
  const bool removed = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::stat(file.c_str(), &named) == 0 && SameFile(opened, named) && ::unlink(file.c_str()) == 0;
  ::close(fd);
  return removed;
}

bool SyncToDisk(std::FILE* file, SystemError& error) {
  if (::fsync(::fileno(file)) != 0) {
    error = SystemError::FromErrno(errno);
    return false;
  }
  return true;
}

void KeepAttributesOf(std::FILE* file, const std::filesystem::path& replaced) {
  struct stat old {};
  if (::stat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  const int fd = ::fileno(file);
  // The owner first: a change of owner clears the set-id bits, which the mode then puts back. A user
  // who may not give the file away may still give it one of their groups.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  [[maybe_unused]] int mode = ::fchmod(fd, old.st_mode & 07777);
}

bool CloseAndRenameOver(std::FILE* file, const std::filesystem::path& from, const std::filesystem::path& to,
                        SystemError& error) {
  // Renamed while it is open and locked, so that no moment passes in which a sweep could take the
  // complete file under its temporary name.
  const bool renamed = ::rename(from.c_str(), to.c_str()) == 0;
  if (!renamed) error = SystemError::FromErrno(errno);
  std::fclose(file);  // flushed and synced before: the data is in the file either way
  return renamed;
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

unsigned long CurrentProcessId() {
  return static_cast<unsigned long>(::getpid());
}

#endif

}  // namespace tolvik::platform
