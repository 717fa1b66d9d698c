#include "core/files/deferred_line_writer.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

size_t Entries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(DeferredLineWriter, TheFileComesWithTheFirstLineAndOnlyTheCommitShowsIt) {
  test::TempDir dir;
  {
    DeferredLineWriter out(dir / "out.csv");
    EXPECT_EQ(Entries(dir.path()), 0u);  // a run that ends in a warning leaves the folder untouched
    out.Line(u"年");
    out.RawLine("\x87\x90");
    EXPECT_FALSE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
    out.Commit();
  }
  EXPECT_EQ(dir.Read("out.csv"), "\x94\x4E\r\n\x87\x90\r\n");
  {
    DeferredLineWriter unfinished(dir / "other.csv");
    unfinished.RawLine("x");
  }
  EXPECT_EQ(Entries(dir.path()), 1u);  // an uncommitted output leaves no temporary file
  DeferredLineWriter empty(dir / "empty.csv");
  empty.Commit();
  EXPECT_EQ(dir.Read("empty.csv"), "");
}

// The folder's refusal waits for the commit, so that a wrong line met later is what a run reports.
TEST(DeferredLineWriter, AFailureToCreateIsHeldUntilTheCommit) {
  test::TempDir dir;
  DeferredLineWriter out(dir / "missing" / "out.csv");
  EXPECT_NO_THROW(out.RawLine("a"));
  EXPECT_NO_THROW(out.RawLine("b"));
  EXPECT_TRUE(out.failed());
  try {
    out.Commit();
    ADD_FAILURE() << "the held failure was not thrown";
  } catch (const Error& e) {
    EXPECT_NE(e.text().find(u"ファイルを作成できません"), std::u16string::npos) << ToUtf8(e.text());
  }
}

// An output named by what it holds: the final name's own refusal is the one reported.
TEST(DeferredLineWriter, CommitAsReportsWhatTheFinalNameRefuses) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "202405_carte.csv");
  DeferredLineWriter out(dir / "_carte.csv");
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
