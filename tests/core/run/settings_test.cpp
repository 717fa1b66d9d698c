/*
 * Tests IFReadIniStr and IFWriteIniStr, the plain reader and writer beneath the named settings.
 * Each test gets its own temporary folder, whose user.ini does not exist until the test or the
 * writer creates it. Reading is checked by the value returned, writing mostly by the exact bytes
 * of the file, so that comments, blank lines and foreign keys are seen to survive. Failed writes
 * must raise Error with the path of the settings file in its text.
 */
#include "core/run/settings.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
  // The default "<def>" stands in no test file, so a missing key can be told from a key stored
  // empty.
  std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view def = u"<def>") {
    return IFReadIniStr(ws, section, key, def);
  }
};

TEST_F(SettingsTest, ReadsValuesByTheFileRules) {
  dir.Write("user.ini",
            "; comment\r\n[PARAM]\r\n  SaveFdr =  C:\\out  \r\nCB1=\r\nQ1=\"quoted\"\r\nQ2='single'\r\nQ3=\"half\r\n"
            "[knjpfx]\r\nCHR=\xBE\r\n[other]\nSAVEFDR=elsewhere\n");
  const std::tuple<std::u16string, std::u16string, std::u16string> cases[] = {
      {u"PARAM", u"SAVEFDR", u"C:\\out"},                             // names without regard to case, value trimmed
      {u"param", u"savefdr", u"C:\\out"},   {u"PARAM", u"CB1", u""},  // present but empty is not the default
      {u"PARAM", u"Q1", u"quoted"},         {u"PARAM", u"Q2", u"single"},
      {u"PARAM", u"Q3", u"\"half"},         {u"KNJPFX", u"CHR", u"ｾ"},  // CP932
      {u"KNJPFX", u"NUM", u"<def>"},                                    // missing key
      {u"NONE", u"CHR", u"<def>"},                                      // missing section
      {u"OTHER", u"SAVEFDR", u"elsewhere"},
  };
  for (const auto& [section, key, value] : cases) EXPECT_EQ(Read(section, key), value);
}

TEST_F(SettingsTest, MissingFileGivesTheDefaultAndLongValuesAreCut) {
  EXPECT_EQ(Read(u"PARAM", u"CB1", u"0"), u"0");
  dir.Write("user.ini", "[P]\r\nK=" + std::string(3000, 'v') + "\r\n");
  // The value has 3000 characters in the file; the reader hands on the first 2047.
  EXPECT_EQ(Read(u"P", u"K").size(), 2047u);
}

TEST_F(SettingsTest, WriteCreatesFileSectionAndKey) {
  IFWriteIniStr(ws, u"PARAM", u"CB1", u"0");
  EXPECT_EQ(dir.Read("user.ini"), "[PARAM]\r\nCB1=0\r\n");
  // A new key joins the end of its section, and an empty value is stored as "SAVEFDR=", not left
  // out.
  IFWriteIniStr(ws, u"PARAM", u"SAVEFDR", u"");
  IFWriteIniStr(ws, u"KNJPFX", u"CHR", u"ｾ");
  EXPECT_EQ(dir.Read("user.ini"), "[PARAM]\r\nCB1=0\r\nSAVEFDR=\r\n[KNJPFX]\r\nCHR=\xBE\r\n");
  EXPECT_EQ(Read(u"PARAM", u"SAVEFDR"), u"");
}

TEST_F(SettingsTest, WriteChangesOnlyItsKey) {
  // The key is found as CB1 though the file spells it Cb1, and that spelling stays. SAVEFDR is
  // new, so it goes after SVCHG=1 but before the blank line that closes the section. The key in
  // raw CP932 bytes must come through unchanged.
  dir.Write("user.ini", "[PARAM]\r\n; keep me\r\nCb1=1\r\nSVCHG=1\r\n\r\n[KNJPFX]\r\nLEN=3\r\n\x87\x40=x\r\n");
  IFWriteIniStr(ws, u"param", u"CB1", u"2");
  IFWriteIniStr(ws, u"PARAM", u"SAVEFDR", u"D:\\出力");
  EXPECT_EQ(dir.Read("user.ini"),
            "[PARAM]\r\n; keep me\r\nCb1=2\r\nSVCHG=1\r\nSAVEFDR=D:\\\x8F\x6F\x97\xCD\r\n\r\n"
            "[KNJPFX]\r\nLEN=3\r\n\x87\x40=x\r\n");
}

TEST_F(SettingsTest, LineBreaksInAValueAreRefused) {
  dir.Write("user.ini", "[PARAM]\r\nCB1=1\r\n");
  // Written as it stands, the first value would end its line early and add a second key, SVCHG. A
  // lone LF or CR is refused too.
  for (std::u16string bad : {u"1\r\nSVCHG=1", u"a\nb", u"a\rb"}) {
    try {
      IFWriteIniStr(ws, u"PARAM", u"CB1", bad);
      FAIL();
    } catch (const Error& e) {
      EXPECT_EQ(e.text(), FromPath(ws.settingsFile) + u" に書き込めません");
    }
  }
  // The refusal must come before anything is written: the old value is still there.
  EXPECT_EQ(dir.Read("user.ini"), "[PARAM]\r\nCB1=1\r\n");
}

TEST_F(SettingsTest, AnUnwritableFileRaisesTheSettingsError) {
  // The writer creates a missing file, as tested above, but not a missing folder.
  ws.settingsFile = dir / "missing-folder" / "user.ini";
  try {
    IFWriteIniStr(ws, u"PARAM", u"CB1", u"0");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.text(), FromPath(ws.settingsFile) + u" に書き込めません");
  }
}

}  // namespace
}  // namespace tolvik
