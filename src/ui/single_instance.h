#pragma once
// One running program per user at a time: the first start holds "TolvikMutex" until it ends; a start
// by the same user that finds it held ends at once. On Windows it is the named mutex of the user's
// session; elsewhere a lock file in the user's own runtime folder, so that one user's program never
// blocks another user's start.

#include <QString>

#ifdef Q_OS_WIN
#include "ui/instance_mutex.h"
#else
#include <QLockFile>
#endif

namespace tolvik::ui {

inline constexpr char kInstanceLockName[] = "TolvikMutex";

class SingleInstance {
 public:
  // `folder`: where the lock file lives (UserLockFolder() in the program; unused on Windows).
  explicit SingleInstance(const QString& folder);
  bool Acquired() const { return acquired_; }

  // The user's runtime folder (XDG_RUNTIME_DIR), or the temporary folder where there is none.
  static QString UserLockFolder();

 private:
#ifdef Q_OS_WIN
  platform::InstanceMutex mutex_;
#else
  QLockFile lock_;
#endif
  bool acquired_ = false;
};

}  // namespace tolvik::ui
