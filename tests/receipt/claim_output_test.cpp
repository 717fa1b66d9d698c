#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "receipt/claim_tools.h"
#include "support/temp_dir.h"

namespace tolvik::receipt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The output is written under a placeholder until its name is known; a failure must name the
// output folder the user chose, never that placeholder.
TEST(ClaimOutput, AnUnwritableFolderIsNamedInTheError) {
  tolvik::test::TempDir dir;
  auto input = dir.Write("in.UKE", "IR,1,13,1,1234567,00,A,50712,00,03\r\n");
  Workspace ws = Workspace::InFolder(dir.path());
  ws.outputDir = dir / "no-such-folder";
  for (int tool = 0; tool < 2; ++tool) {
    try {
      tool == 0 ? Conv(ws, input) : Conv2(ws, input, BranchOptions{});
      FAIL() << "wrote into a missing folder";
    } catch (const Error& e) {
      std::string text = ToUtf8(e.text());
      EXPECT_THAT(text, HasSubstr(ToUtf8(FromPath(ws.outputDir))));
      EXPECT_THAT(text, Not(HasSubstr(".claim-output")));
    }
  }
}

}  // namespace
}  // namespace tolvik::receipt
