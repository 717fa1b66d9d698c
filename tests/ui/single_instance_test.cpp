#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "core/utf.h"
#include "support/temp_dir.h"

namespace tolvik::ui::test {
namespace {

QString Folder(const tolvik::test::TempDir& dir) {
  return QString::fromStdU16String(FromPath(dir.path()));
}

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

TEST(SingleInstance, ASecondStartEndsSilentlyWhileTheFirstRuns) {
  tolvik::test::TempDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), Folder(dir));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Qt's own note about a missing runtime folder is not the program's output.
  std::filesystem::create_directory(dir / "runtime");
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdU16String(FromPath(dir / "runtime")));
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QStringLiteral(TOLVIK_UI_PATH), {});
  ASSERT_TRUE(first.waitForStarted());
  for (int i = 0; i < 500 && !std::filesystem::exists(dir / "TolvikMutex"); ++i) QThread::msleep(20);
  ASSERT_TRUE(std::filesystem::exists(dir / "TolvikMutex")) << "the first start took no lock";

  QProcess second;
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(TOLVIK_UI_PATH), {});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_EQ(second.readAllStandardError().toStdString(), "");
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

}  // namespace
}  // namespace tolvik::ui::test
