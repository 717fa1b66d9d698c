#include "ui/single_instance.h"

#include <QDir>

namespace tolvik::ui {

SingleInstance::SingleInstance(const QString& folder)
    : lock_(QDir(folder).filePath(QString::fromLatin1(kInstanceLockName))) {
  // A lock is stale only when its program has ended, never by age: the first start may run for days.
  lock_.setStaleLockTime(0);
  acquired_ = lock_.tryLock(0);
}

}  // namespace tolvik::ui
