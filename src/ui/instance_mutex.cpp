/*
 * Detects an earlier instance by creating a named mutex and reading the last error before another
 * call can overwrite it.
 */
#include "ui/instance_mutex.h"

#ifdef _WIN32

#include <windows.h>

namespace tolvik::platform {

InstanceMutex::InstanceMutex(const wchar_t* name) {
  handle_ = ::CreateMutexW(nullptr, FALSE, name);
  first_ = handle_ != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

InstanceMutex::~InstanceMutex() {
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace tolvik::platform

#endif
