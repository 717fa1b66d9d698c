#include "core/files/platform_file.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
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
  // Delete sharing lets a signal handler remove the file while it is still open.
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool SyncToDisk(std::FILE* file, SystemError& error) {
  HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
    error = SystemError::FromWindows(::GetLastError());
    return false;
  }
  return true;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, SystemError& error) {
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

bool ProcessIsRunning(unsigned long id) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;  // someone else's process is still one
  DWORD code = 0;
  bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

#else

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
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    error = SystemError::FromErrno(errno);
    ::close(fd);
    ::unlink(file.c_str());
  }
  return f;
}

bool SyncToDisk(std::FILE* file, SystemError& error) {
  if (::fsync(::fileno(file)) != 0) {
    error = SystemError::FromErrno(errno);
    return false;
  }
  return true;
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, SystemError& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = SystemError::FromErrno(errno);
    return false;
  }
  return true;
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

bool ProcessIsRunning(unsigned long id) {
  if (id == 0 || id > static_cast<unsigned long>(INT32_MAX)) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

#endif

}  // namespace tolvik::platform
