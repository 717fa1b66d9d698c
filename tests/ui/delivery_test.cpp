/*
 * Moves output files out of a temporary workspace with MoveOutputs and checks where they end up,
 * what is reported and what stays behind. The fixture makes an output folder and a Downloads
 * folder; a test writes files with Output(), may switch SVCHG on in the settings, and passes the
 * save folder and two output names. An empty result means nothing to report, while a clinic name
 * that can't be read raises Error. The last test needs no files, as OutputFolder only picks a
 * path.
 */
#include "ui/delivery.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/run/settings.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

class DeliveryTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir / "program");
  void SetUp() override {
    std::filesystem::create_directories(ws.outputDir);
    // Downloads is placed in the temporary folder too, so that the moves stay inside it.
    ws.downloadsDir = dir / "Downloads";
    std::filesystem::create_directories(ws.downloadsDir);
  }
  std::filesystem::path Output(const std::string& name, std::string_view bytes) {
    test::WriteBytes(ws.outputDir / name, bytes);
    return ws.outputDir / name;
  }
};

TEST_F(DeliveryTest, WithoutAFolderSetOutputsGoToDownloads) {
  Output("a_1.UKE", "IR\r\n");
  Output("a_2.UKE", "IR2\r\n");
  test::WriteBytes(ws.downloadsDir / "a_1.UKE", "older");
  IFWriteIniStr(ws, u"PARAM", u"SVCHG", u"1");  // ignored while SAVEFDR is empty
  // The two spaces count as no folder, so the files go to Downloads.
  EXPECT_TRUE(MoveOutputs(ws, u"  ", u"a_1.UKE", u"a_2.UKE").empty());
  EXPECT_EQ(test::ReadBytes(ws.downloadsDir / "a_1.UKE"), "IR\r\n");  // replaced without a question
  EXPECT_EQ(test::ReadBytes(ws.downloadsDir / "a_2.UKE"), "IR2\r\n");
  EXPECT_FALSE(std::filesystem::exists(ws.outputDir / "a_1.UKE"));
  EXPECT_FALSE(std::filesystem::exists(ws.outputDir / "a_2.UKE"));
}

TEST_F(DeliveryTest, EmptyAndVanishedNamesAreSkippedSilently) {
  Output("k_2.UKE", "x");
  EXPECT_TRUE(MoveOutputs(ws, u"", u"", u"k_2.UKE").empty());
  EXPECT_TRUE(MoveOutputs(ws, u"", u"gone_1.UKE", u"").empty());
  EXPECT_EQ(test::ReadBytes(ws.downloadsDir / "k_2.UKE"), "x");
}

TEST_F(DeliveryTest, AFileThatCannotBeCopiedStaysAndIsReported) {
  Output("s_1.UKE", "x");
  std::u16string missing = FromPath(dir / "no-such-folder");
  auto warnings = MoveOutputs(ws, missing, u"s_1.UKE", u"");
  ASSERT_EQ(warnings.size(), 1u);
  // The warning names the target path, not the file left behind.
  EXPECT_EQ(warnings[0], std::u16string(kMoveFailed) + FromPath(dir / "no-such-folder" / "s_1.UKE"));
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "s_1.UKE"), "x");
}

TEST_F(DeliveryTest, AMissingDownloadsFolderIsMadeButAFolderTheUserNamedIsNot) {
  // A fresh account has no Downloads folder until something is saved into it.
  std::filesystem::remove(ws.downloadsDir);
  Output("d_1.UKE", "IR\r\n");
  EXPECT_TRUE(MoveOutputs(ws, u"", u"d_1.UKE", u"").empty());
  EXPECT_EQ(test::ReadBytes(ws.downloadsDir / "d_1.UKE"), "IR\r\n");
  EXPECT_FALSE(std::filesystem::exists(ws.outputDir / "d_1.UKE"));

  Output("d_2.UKE", "IR2\r\n");
  auto warnings = MoveOutputs(ws, FromPath(dir / "named"), u"", u"d_2.UKE");
  EXPECT_EQ(warnings, std::vector<std::u16string>{kMoveFailed + FromPath(dir / "named" / "d_2.UKE")});
  EXPECT_FALSE(std::filesystem::exists(dir / "named"));
  EXPECT_EQ(test::ReadBytes(ws.outputDir / "d_2.UKE"), "IR2\r\n");
}

TEST_F(DeliveryTest, ClinicSubfolderComesFromTheFirstOutput) {
  std::filesystem::create_directories(dir / "save");
  // The spaces around the 1 don't matter: the clinic subfolder is still used.
  IFWriteIniStr(ws, u"PARAM", u"SVCHG", u" 1 ");
  // The subfolder joins fields 4 and 6 of this record, counted from 0, with an underscore: 0123456
  // and KAVELクリニック. The second output has no such fields and still lands there, so the name
  // doesn't depend on it.
  Output("50712_1.UKE", test::Sjis(u"IR,1,13,1,0123456,,KAVELクリニック,50712,00,012-345-6789\r\n"));
  Output("50712_2.UKE", "IR,2\r\n");
  EXPECT_TRUE(MoveOutputs(ws, FromPath(dir / "save"), u"50712_1.UKE", u"50712_2.UKE").empty());
  std::filesystem::path clinic = dir / "save" / ToPath(u"0123456_KAVELクリニック");
  EXPECT_TRUE(std::filesystem::exists(clinic / "50712_1.UKE"));
  EXPECT_TRUE(std::filesystem::exists(clinic / "50712_2.UKE"));
}

TEST_F(DeliveryTest, ClinicNamesCannotLeaveTheOutputFolder) {
  std::filesystem::create_directories(dir / "save");
  IFWriteIniStr(ws, u"PARAM", u"SVCHG", u"1");
  // Slashes and the colon become underscores: ../.. turns into .._.. and a/b:c into a_b_c, which
  // gives the single folder .._.._a_b_c.
  Output("o_1.UKE", "IR,1,13,1,../..,,a/b:c,50712\r\n");
  EXPECT_TRUE(MoveOutputs(ws, FromPath(dir / "save"), u"o_1.UKE", u"").empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "save" / ".._.._a_b_c" / "o_1.UKE"));
}

TEST_F(DeliveryTest, AnUnreadableClinicNameStopsTheMove) {
  std::filesystem::create_directories(dir / "save");
  IFWriteIniStr(ws, u"PARAM", u"SVCHG", u"1");
  Output("short_1.UKE", "IR,1,13\r\n");
  Output("empty_1.UKE", "");
  // With SVCHG on, the name must come from the first output, so a short record, an empty file, a
  // missing file and an empty name all raise Error. Without it, missing and empty names are just
  // skipped.
  for (std::u16string first : {u"short_1.UKE", u"empty_1.UKE", u"missing_1.UKE", u""}) {
    EXPECT_THROW(MoveOutputs(ws, FromPath(dir / "save"), first, u"short_1.UKE"), Error);
  }
  // The name is worked out before either file is moved, so the second output is still in its
  // place.
  EXPECT_TRUE(std::filesystem::exists(ws.outputDir / "short_1.UKE"));  // nothing moved
}

TEST(OutputFolder, SavefdrOrDownloads) {
  Workspace ws;
  ws.downloadsDir = "/home/u/Downloads";
  EXPECT_EQ(OutputFolder(ws, u""), ws.downloadsDir);
  EXPECT_EQ(OutputFolder(ws, u" "), ws.downloadsDir);
  EXPECT_EQ(OutputFolder(ws, u"/srv/out"), std::filesystem::path("/srv/out"));
}

}  // namespace
}  // namespace tolvik
