#include "ui/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace tolvik::ui {

#ifdef Q_OS_WIN
SingleInstance::SingleInstance(const QString&) : mutex_(L"TolvikMutex") {
  acquired_ = mutex_.FirstInstance();
}
#else
SingleInstance::SingleInstance(const QString& folder)
    : lock_(QDir(folder).filePath(QString::fromLatin1(kInstanceLockName))) {
  // A lock is stale only when its program has ended, never by age: the first start may run for days.
  lock_.setStaleLockTime(0);
  acquired_ = lock_.tryLock(0);
}
#endif

QString SingleInstance::UserLockFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

}  // namespace tolvik::ui
