/*
 * Checks that one user gets one running copy of the desktop program, first with lock objects
 * inside the test process and then with real program processes. The process tests build a user's
 * environment with Session, start the program with StartHolding and go on once LockHeld sees the
 * lock, so a second start does not race the first. Two starts belong to the same user when their
 * sessions name the same runtime folder; the temporary folder is shared in either case.
 */
#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "core/text/utf.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvik::ui::test {
namespace {

QString Folder(const tolvik::test::TempDir& dir) {
  return QString::fromStdU16String(FromPath(dir.path()));
}

// Both objects of the inner scope are destroyed before `later` asks for the same folder, so the
// last check fails if a lock outlives its owner.
TEST(SingleInstance, TheLockIsHeldUntilItsOwnerEnds) {
  tolvik::test::TempDir dir;
  {
    SingleInstance first(Folder(dir));
    EXPECT_TRUE(first.Acquired());
    SingleInstance second(Folder(dir));
    EXPECT_FALSE(second.Acquired());
  }
  SingleInstance later(Folder(dir));
  EXPECT_TRUE(later.Acquired());
}

// A user's session as the program sees it: a shared temporary folder and the user's own runtime folder.
QProcessEnvironment Session(const tolvik::test::TempDir& dir, const std::string& user) {
  // Starts from the real environment, so the program still finds what it needs from the system;
  // just these three entries are replaced.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), Folder(dir));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  std::filesystem::path runtime = dir / ("runtime-" + user);
  // A second session for the same user comes through here again: create_directory accepts a folder
  // that is already there, so both starts share it.
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);  // as Qt requires of it
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdU16String(FromPath(runtime)));
  return env;
}

// Whether a running start holds its lock: on Windows the session's named mutex, elsewhere the lock
// file in the user's runtime folder `lockFolder`.
bool LockHeld(const std::filesystem::path& lockFolder) {
#ifdef _WIN32
  (void)lockFolder;
  // Opens an existing mutex and creates none, so asking cannot itself take the name. The handle is
  // closed at once because an open one would keep the mutex alive after the program has ended.
  HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, L"TolvikMutex");
  if (mutex) ::CloseHandle(mutex);
  return mutex != nullptr;
#else
  return std::filesystem::exists(lockFolder / "TolvikMutex");
#endif
}

// Starts the program and waits until it holds its lock.
void StartHolding(QProcess& program, const QProcessEnvironment& env, const std::filesystem::path& lockFolder) {
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(TOLVIK_UI_PATH), {});
  ASSERT_TRUE(program.waitForStarted());
  // waitForStarted tells that the process exists, not that it has reached its lock, so this polls
  // for it: 500 rounds of 20 ms, about ten seconds at most.
  for (int i = 0; i < 500 && !LockHeld(lockFolder); ++i) QThread::msleep(20);
  ASSERT_TRUE(LockHeld(lockFolder)) << "the start took no lock for its user";
}

TEST(SingleInstance, ASecondStartEndsSilentlyWhileTheFirstRuns) {
  tolvik::test::TempDir dir;
  QProcess first;
  StartHolding(first, Session(dir, "a"), dir / "runtime-a");
  EXPECT_FALSE(std::filesystem::exists(dir / "TolvikMutex"));  // nothing in the shared folder

  QProcess second;
  second.setProcessEnvironment(Session(dir, "a"));
  second.start(QStringLiteral(TOLVIK_UI_PATH), {});
  ASSERT_TRUE(second.waitForFinished(20000));
  // Comes before the exit code, which means something only after a normal exit.
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_EQ(second.readAllStandardError().toStdString(), "");
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

TEST(SingleInstance, AnotherUsersRunningProgramDoesNotBlockAStart) {
#ifdef _WIN32
  GTEST_SKIP() << "the named mutex belongs to the user's session, and this one runs in a single session";
#endif
  tolvik::test::TempDir dir;
  QProcess first;
  StartHolding(first, Session(dir, "a"), dir / "runtime-a");
  QProcess other;
  StartHolding(other, Session(dir, "b"), dir / "runtime-b");
  // Running into the timeout is the good result here: the second user's program is still alive
  // after 1.5 seconds.
  EXPECT_FALSE(other.waitForFinished(1500)) << "the other user's start ended";
  EXPECT_EQ(first.state(), QProcess::Running);
  for (QProcess* p : {&first, &other}) {
    p->kill();
    p->waitForFinished();
  }
}

}  // namespace
}  // namespace tolvik::ui::test
