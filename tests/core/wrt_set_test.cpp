/*
 * Runs WrtSet and AtomicFileWriter against real files, with a new temporary folder for each test,
 * and reads the bytes back afterwards. The tests fix the form of the output (CP932 with CR LF
 * after each line), the replacement of an existing target, and what is left on disk when a write
 * fails or is never committed.
 */
#include "core/wrt_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(WrtSet, WritesCp932WithCrLfAfterEveryLine) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // No lines must give an empty file rather than a lone line end, and an empty line still gets its
  // CR LF. U+00E9 has no CP932 form, so it is expected as "?".
  const std::pair<std::vector<std::u16string>, std::string> cases[] = {
      {{}, ""},
      {{u"a"}, "a\r\n"},
      {{u"１２３４５"}, "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\r\n"},
      {{u"", u"x", u""}, "\r\nx\r\n\r\n"},
      {{u"caf\u00E9"}, "caf?\r\n"},
  };
  for (const auto& [lines, bytes] : cases) {
    WrtSet(ws, "out.csv", lines);  // a bare name lands in the output folder
    EXPECT_EQ(dir.Read("out.csv"), bytes);
  }
}

TEST(WrtSet, RawLinesGoOutAsTheyAre) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  WrtSet(ws, dir / "raw.UKE", std::vector<std::string>{"\xED\x40\xFA\x5C", "\"q\", x"});
  EXPECT_EQ(dir.Read("raw.UKE"), "\xED\x40\xFA\x5C\r\n\"q\", x\r\n");
}

TEST(WrtSet, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // Longer than the new content, so writing over it without truncating would leave trailing z's
  // and fail the comparison.
  dir.Write("out.csv", std::string(1000, 'z'));
  WrtSet(ws, "out.csv", {u"new"});
  EXPECT_EQ(dir.Read("out.csv"), "new\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WrtSet, AFailedWriteKeepsTheOldFileAndNamesTheTarget) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  dir.Write("locked/out.csv", "old\r\n");
  ::chmod((dir / "locked").c_str(), 0555);
  try {
    WrtSet(ws, dir / "locked" / "out.csv", {u"new"});
    FAIL() << "wrote into a read-only folder";
  } catch (const Error& e) {
    EXPECT_NE(e.text().find(u"out.csv"), std::u16string::npos);
  }
  EXPECT_EQ(dir.Read("locked/out.csv"), "old\r\n");
}

TEST(WrtSet, AMissingFolderIsAnErrorAndNothingIsCreated) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  EXPECT_THROW(WrtSet(ws, dir / "no" / "out.csv", {u"x"}), Error);
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST(AtomicFileWriter, AnUncommittedWriteLeavesTheTargetAlone) {
  test::TempDir dir;
  dir.Write("t.txt", "before");
  {
    AtomicFileWriter w(dir / "t.txt");
    w.Write("half");
  }  // e.g. an error thrown half way through a run
  EXPECT_EQ(dir.Read("t.txt"), "before");
  // One entry means that the writer's destructor has also removed whatever it wrote beside the
  // target.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tolvik
