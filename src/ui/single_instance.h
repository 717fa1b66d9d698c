#pragma once
// One running program per user at a time: the first start holds the lock "TolvikMutex" until it
// ends; a start that finds it held ends at once.

#include <QLockFile>
#include <QString>

namespace tolvik::ui {

inline constexpr char kInstanceLockName[] = "TolvikMutex";

class SingleInstance {
 public:
  // `folder`: where the lock lives (the temporary folder in the program).
  explicit SingleInstance(const QString& folder);
  bool Acquired() const { return acquired_; }

 private:
  QLockFile lock_;
  bool acquired_ = false;
};

}  // namespace tolvik::ui
