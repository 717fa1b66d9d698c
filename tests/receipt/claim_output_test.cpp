#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"
#include "support/temp_dir.h"

namespace tolvik::receipt {
namespace {

// The claim tools' output is named by its IR record, which the whole input must be read to know. A
// failure met while it was written still names that output, never a provisional name or the folder.
TEST(ClaimOutput, AFailureNamesTheOutputItsIrRecordNames) {
  tolvik::test::TempDir dir;
  std::string bytes = "IR,1,13,1,1234567,00,A,50712,00,03\r\n";
  // Beyond what the writer holds before it writes, so that the disk fills while the input is read.
  while (bytes.size() < (3 << 20)) bytes += "RE,1,1112,50712,NAME,1,,,,,,,,0012-3\r\n";
  auto input = dir.Write("in.UKE", bytes);
  struct Case {
    const char* what;
    bool folderMissing;  // else the disk fills half way
    std::u16string text;
  };
  const Case cases[] = {
      {"a missing folder", true, u"ファイルを作成できません：%（ファイルまたはフォルダがありません）"},
#ifndef _WIN32
      {"a full disk", false, u"ファイルに書き込めません：%（ファイルが大きすぎます）"},
#endif
  };
  for (const Case& c : cases) {
    for (int tool = 0; tool < 2; ++tool) {
      SCOPED_TRACE(std::string(c.what) + (tool == 0 ? ", anonymizer" : ", branch remover"));
      Workspace ws = Workspace::InFolder(dir.path());
      ws.outputDir = dir / (c.folderMissing ? "no-such-folder" : "out");
      std::filesystem::create_directories(dir / "out");
      const std::u16string output = tool == 0 ? u"50712_1.UKE" : u"(50712提出_社保)RECEIPTC.uke";
#ifndef _WIN32
      // A file-size limit makes the write fail half way, for root as for anyone (like a full disk).
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit saved{};
      ::getrlimit(RLIMIT_FSIZE, &saved);
      rlimit small = saved;
      small.rlim_cur = 4096;
      if (!c.folderMissing) {
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
      }
#endif
      std::u16string text = u"(no error)";
      try {
        tool == 0 ? Conv(ws, input) : Conv2(ws, input, BranchOptions{});
      } catch (const Error& e) {
        text = e.text();
      }
#ifndef _WIN32
      ::setrlimit(RLIMIT_FSIZE, &saved);
#endif
      std::u16string expected = c.text;
      expected.replace(expected.find(u'%'), 1, FromPath(ws.outputDir / ToPath(output)));
      EXPECT_EQ(text, expected);
      EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
    }
  }
}

}  // namespace
}  // namespace tolvik::receipt
