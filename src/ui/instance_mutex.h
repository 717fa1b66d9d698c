#pragma once
// Windows' named mutex, by which a second start of the desktop program by the same user finds the
// first. The name lives in the user's session, so another user's program is a different mutex.

#ifdef _WIN32

namespace tolvik::platform {

class InstanceMutex {
 public:
  // Creates the mutex `name`, not owned; FirstInstance() is false when it existed already (another
  // instance runs) or cannot be created.
  explicit InstanceMutex(const wchar_t* name);
  ~InstanceMutex();
  InstanceMutex(const InstanceMutex&) = delete;
  InstanceMutex& operator=(const InstanceMutex&) = delete;

  bool FirstInstance() const { return first_; }

 private:
  void* handle_ = nullptr;
  bool first_ = false;
};

}  // namespace tolvik::platform

#endif
