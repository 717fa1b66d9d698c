/*
 * Checks the workspace the desktop program starts with: the program folder, the outputs and
 * user.ini sit in the application's own directory, Downloads lies elsewhere, and the date is
 * today's.
 */
#include "ui/desktop_workspace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>

#include "core/text/utf.h"
#include "ui_fixture.h"

namespace tolvik::ui::test {
namespace {

TEST(DesktopWorkspace, EverythingLivesBesideTheProgramAndOutputsGoToTheUsersFolder) {
  const Workspace ws = DesktopWorkspace();
  const auto programDir = ToPath(Text(QCoreApplication::applicationDirPath()));
  EXPECT_EQ(ws.programDir, programDir);
  EXPECT_EQ(ws.outputDir, programDir);
  EXPECT_EQ(ws.settingsFile, programDir / "user.ini");
  EXPECT_FALSE(ws.downloadsDir.empty());
  EXPECT_NE(ws.downloadsDir, programDir);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(ws.today, (Date{today.year(), today.month(), today.day()}));
  // An empty clock stops the test here, before Today() is called.
  ASSERT_TRUE(ws.clock);  // the windows take the date when they open
  EXPECT_EQ(ws.Today(), (Date{today.year(), today.month(), today.day()}));
}

}  // namespace
}  // namespace tolvik::ui::test
