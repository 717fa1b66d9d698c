/*
 * Checks that output reaches its target only as a whole: lines become CP932 bytes with CR LF, and
 * an interrupted or failed write leaves the old content in place. Each test works in its own
 * temporary folder, reads the result back as raw bytes and, where it matters, counts folder
 * entries to catch leftovers. WrtSet is driven as a single call, while LineWriter and
 * AtomicFileWriter are driven in steps, with and without a commit.
 */
#include "core/files/wrt_set.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>

#include "core/files/error.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(WrtSet, WritesCp932WithCrLfAfterEveryLine) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // An empty list gives an empty file, while an empty line still gets its CR LF, so three lines
  // give three line ends. A letter CP932 lacks falls back to its base: é is written as e.
  const std::pair<std::vector<std::u16string>, std::string> cases[] = {
      {{}, ""},
      {{u"a"}, "a\r\n"},
      {{u"１２３４５"}, "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\r\n"},
      {{u"", u"x", u""}, "\r\nx\r\n\r\n"},
      {{u"caf\u00E9"}, "cafe\r\n"},
  };
  for (const auto& [lines, bytes] : cases) {
    WrtSet(ws, "out.csv", lines);  // a bare name lands in the output folder
    EXPECT_EQ(dir.Read("out.csv"), bytes);
  }
}

TEST(WrtSet, RawLinesGoOutAsTheyAre) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // Byte strings skip the conversion: neither the double-byte codes nor the quotes and comma may
  // change.
  WrtSet(ws, dir / "raw.UKE", std::vector<std::string>{"\xED\x40\xFA\x5C", "\"q\", x"});
  EXPECT_EQ(dir.Read("raw.UKE"), "\xED\x40\xFA\x5C\r\n\"q\", x\r\n");
}

// An output named by what it holds streams under a provisional name that never appears.
TEST(LineWriter, CommitAsNamesTheOutputInTheOutputFolderAtTheEnd) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  {
    LineWriter out(ws, "provisional.csv");
    out.Line(u"年");
    out.RawLine("\x87\x90");
    out.CommitAs(ws, "202604_final.csv");
  }
  EXPECT_EQ(dir.Read("202604_final.csv"), "\x94\x4E\r\n\x87\x90\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "provisional.csv"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WrtSet, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // The old content is far longer than the new five bytes, so a tail left behind would show.
  dir.Write("out.csv", std::string(1000, 'z'));
  WrtSet(ws, "out.csv", {u"new"});
  EXPECT_EQ(dir.Read("out.csv"), "new\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WrtSet, AFailedWriteKeepsTheOldFileAndNamesTheTarget) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no per-process file-size limit to make a write fail half way";
#else
  // A file-size limit makes the write fail half way, for root as for anyone (like a full disk).
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  dir.Write("out.csv", "old\r\n");
  // By default SIGXFSZ kills the process; ignored, it lets the write return an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The 2000 lines need 24000 bytes, well past 4096. Only the soft limit drops, so it can be
  // raised again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool threw = false;
  try {
    WrtSet(ws, "out.csv", std::vector<std::u16string>(2000, u"0123456789"));
  } catch (const Error& e) {
    threw = true;
    EXPECT_NE(e.text().find(u"out.csv"), std::u16string::npos);
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(threw);
  EXPECT_EQ(dir.Read("out.csv"), "old\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no partial temporary file left behind
#endif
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
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tolvik
