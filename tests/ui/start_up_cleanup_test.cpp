// At start the desktop program removes the hidden temporary files that an earlier run, ended by a
// crash or a power loss, left in its program folder; a file a running program is writing stays, and
// so does a user's file that only looks like one.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>

#include "core/files/atomic_file.h"
#include "core/files/temporary_files.h"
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

  const std::filesystem::path stale = TemporaryNameFor(program / "(50712提出_社保)RECEIPTC.uke", 1);
  const std::filesystem::path users = program / ".予定表.xlsx.tolvik-31999-2";
  for (const auto& file : {stale, users, program / "50712_1.UKE"}) tolvik::test::WriteBytes(file, "x");
  // Left by a run that ended a while ago: on Windows a file written to within the last minute may be
  // one on its way to its name, and stays.
  std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  AtomicFileWriter live(program / "50712_2.UKE");  // a run writing now
  live.Write("x");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(dir / "runtime"));
  QProcess tolvik;
  tolvik.setProcessEnvironment(env);
  tolvik.start(Q(copy), {});
  ASSERT_TRUE(tolvik.waitForStarted());
  for (int i = 0; i < 500 && std::filesystem::exists(program / stale); ++i) QThread::msleep(20);
  EXPECT_FALSE(std::filesystem::exists(program / stale));
  EXPECT_TRUE(std::filesystem::exists(users));
  EXPECT_TRUE(std::filesystem::exists(program / "50712_1.UKE"));
  EXPECT_EQ(tolvik.state(), QProcess::Running);
  tolvik.kill();
  tolvik.waitForFinished();
  live.Commit();
  EXPECT_EQ(tolvik::test::ReadBytes(program / "50712_2.UKE"), "x");
}

}  // namespace
}  // namespace tolvik::ui::test
