#include "core/files/cp932_line_writer.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

size_t Entries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// CP932 with CR LF after every line, the last included; nothing else, and the old file is gone.
TEST(Cp932LineWriter, WritesCp932WithCrLfAfterEveryLine) {
  test::TempDir dir;
  const std::pair<std::vector<std::u16string>, std::string> cases[] = {
      {{}, ""},
      {{u"a"}, "a\r\n"},
      {{u"１２３４５"}, "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\r\n"},
      {{u"", u"x", u""}, "\r\nx\r\n\r\n"},
      {{u"caf\u00E9", u"한"}, "cafe\r\n?\r\n"},
  };
  dir.Write("out.csv", std::string(1000, 'z'));
  for (const auto& [lines, bytes] : cases) {
    Cp932LineWriter out(dir / "out.csv");
    for (const auto& line : lines) out.Line(line);
    out.Commit();
    EXPECT_EQ(dir.Read("out.csv"), bytes);
  }
  Cp932LineWriter raw(dir / "raw.UKE");
  raw.RawLine("\xED\x40\xFA\x5C");  // kept as read, extension codes and all
  raw.RawLine("\"q\", x");
  raw.Commit();
  EXPECT_EQ(dir.Read("raw.UKE"), "\xED\x40\xFA\x5C\r\n\"q\", x\r\n");
  Cp932LineWriter marked(dir / "marked.txt");
  marked.StartWith("\xEF\xBB\xBF");
  marked.Commit();
  EXPECT_EQ(dir.Read("marked.txt"), "\xEF\xBB\xBF");  // the mark alone when no line follows
  EXPECT_EQ(Entries(dir.path()), 3u);
}

TEST(Cp932LineWriter, TheFileComesWithTheFirstLineAndOnlyTheCommitShowsIt) {
  test::TempDir dir;
  {
    Cp932LineWriter out(dir / "out.csv");
    EXPECT_EQ(Entries(dir.path()), 0u);  // a run that ends in a warning leaves the folder untouched
    out.Line(u"年");
    out.RawLine("\x87\x90");
    EXPECT_FALSE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
    out.Commit();
  }
  EXPECT_EQ(dir.Read("out.csv"), "\x94\x4E\r\n\x87\x90\r\n");
  {
    Cp932LineWriter unfinished(dir / "other.csv");
    unfinished.RawLine("x");
  }
  EXPECT_EQ(Entries(dir.path()), 1u);  // an uncommitted output leaves no temporary file
  Cp932LineWriter empty(dir / "empty.csv");
  empty.Commit();
  EXPECT_EQ(dir.Read("empty.csv"), "");
}

// The folder's refusal waits for the commit, so that a wrong line met later is what a run reports.
TEST(Cp932LineWriter, AFailureToCreateIsHeldUntilTheCommit) {
  test::TempDir dir;
  Cp932LineWriter out(dir / "missing" / "out.csv");
  EXPECT_NO_THROW(out.RawLine("a"));
  EXPECT_NO_THROW(out.RawLine("b"));
  EXPECT_TRUE(out.failed());
  try {
    out.Commit();
    ADD_FAILURE() << "the held failure was not thrown";
  } catch (const Error& e) {
    EXPECT_NE(e.text().find(u"ファイルを作成できません"), std::u16string::npos) << ToUtf8(e.text());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A full disk met half way is reported under the output's final name, also when a later line named it.
TEST(Cp932LineWriter, AFailedWriteKeepsTheOldFileAndNamesTheFinalFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no per-process file-size limit to make a write fail half way";
#else
  // A file-size limit makes the write fail half way, for root as for anyone (like a full disk).
  test::TempDir dir;
  dir.Write("202405_carte.csv", "old\r\n");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  for (const char* begunAs : {"202405_carte.csv", "_carte.csv"}) {
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::u16string text;
    {
      Cp932LineWriter out(dir / begunAs);
      for (int i = 0; i < 200000; ++i) out.Line(u"0123456789");
      try {
        out.CommitAs(dir / "202405_carte.csv");
      } catch (const Error& e) {
        text = e.text();
      }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(text, u"ファイルに書き込めません：" + FromPath(dir / "202405_carte.csv") + u"（ファイルが大きすぎます）");
    EXPECT_EQ(dir.Read("202405_carte.csv"), "old\r\n");
    EXPECT_EQ(Entries(dir.path()), 1u);  // no partial temporary file left behind
  }
#endif
}

// A later line decides the name: the provisional one is never a file of its own, so whatever bears it
// (a folder, a file) is no obstacle and stays as it is.
TEST(Cp932LineWriter, AnOutputNamedAtItsCommitHasNoOtherName) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "_carte.csv");
  dir.Write("lateR.UKE", "the user's");
  for (const char* begunAs : {"_carte.csv", "lateR.UKE"}) {
    Cp932LineWriter out(dir / begunAs);
    out.RawLine("row");
    out.CommitAs(dir / "202405_carte.csv");
    EXPECT_EQ(dir.Read("202405_carte.csv"), "row\r\n");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "_carte.csv"));
  EXPECT_EQ(dir.Read("lateR.UKE"), "the user's");
  EXPECT_EQ(Entries(dir.path()), 3u);
}

// An output named by what it holds: the final name's own refusal is the one reported.
TEST(Cp932LineWriter, CommitAsReportsWhatTheFinalNameRefuses) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "202405_carte.csv");
  Cp932LineWriter out(dir / "_carte.csv");
  out.RawLine("row");
  try {
    out.CommitAs(dir / "202405_carte.csv");
    ADD_FAILURE() << "a folder took the output's name";
  } catch (const Error& e) {
    EXPECT_NE(e.text().find(u"202405_carte.csv"), std::u16string::npos) << ToUtf8(e.text());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "_carte.csv"));
  EXPECT_EQ(Entries(dir.path()), 1u);
}

}  // namespace
}  // namespace tolvik
