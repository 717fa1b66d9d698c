// At start the desktop program removes the hidden temporary files that an earlier run, ended by a
// crash or a power loss, left in its program folder; a file another running program is writing stays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik::ui::test {
namespace {

QString Q(const std::filesystem::path& path) {
  return QString::fromStdU16String(FromPath(path));
}

TEST(StartUp, StaleTemporaryFilesOfTheProgramFolderAreRemoved) {
  tolvik::test::TempDir dir;
  const std::filesystem::path program = dir / "program";
  std::filesystem::create_directories(program);
  const std::filesystem::path copy = program / std::filesystem::path(TOLVIK_UI_PATH).filename();
  std::filesystem::copy_file(TOLVIK_UI_PATH, copy);  // its folder is the program folder
  std::filesystem::create_directory(dir / "runtime");
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);

  // 2147483645 is above Linux's highest process id: that run has ended.
  const std::string stale = ".(50712提出_社保)RECEIPTC.uke.tolvik-2147483645-0";
  const std::string live = ".50712_1.UKE.tolvik-" + std::to_string(::getpid()) + "-0";
  for (const std::string& name : {stale, live, std::string("50712_1.UKE")})
    tolvik::test::WriteBytes(program / name, "x");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(dir / "runtime"));
  QProcess tolvik;
  tolvik.setProcessEnvironment(env);
  tolvik.start(Q(copy), {});
  ASSERT_TRUE(tolvik.waitForStarted());
  for (int i = 0; i < 500 && std::filesystem::exists(program / stale); ++i) QThread::msleep(20);
  EXPECT_FALSE(std::filesystem::exists(program / stale));
  EXPECT_TRUE(std::filesystem::exists(program / live));
  EXPECT_TRUE(std::filesystem::exists(program / "50712_1.UKE"));
  EXPECT_EQ(tolvik.state(), QProcess::Running);
  tolvik.kill();
  tolvik.waitForFinished();
}

}  // namespace
}  // namespace tolvik::ui::test
