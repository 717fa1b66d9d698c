/*
 * Tests the named accessors for the settings in user.ini, one test each for stored values, for
 * defaults and for the setters. The fixture gives each test an empty temporary folder and a
 * Workspace bound to it. The readers are checked against a file written whole by the test; the
 * setters are checked by reading back through IFReadIniStr and then by the bytes of the file.
 */
#include "core/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/settings.h"
#include "support/temp_dir.h"

namespace tolvik::settings {
namespace {

class SettingsKeysTest : public ::testing::Test {
 protected:
  void WriteIni(const std::string& text) { dir.Write("user.ini", text); }
  std::u16string Stored(std::u16string_view section, std::u16string_view key) {
    // "<missing>" shows that a key is absent, where an empty default would look like a key stored
    // empty.
    return IFReadIniStr(ws, section, key, u"<missing>");
  }

  // Has to come before ws, whose initialiser calls dir.path().
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
};

TEST_F(SettingsKeysTest, EachAccessorReadsItsOwnKey) {
  // Every key holds a different value, so an accessor reading a neighbour's key shows.
  WriteIni(
      "[PARAM]\r\nSAVEFDR= D:\\out \r\nSVCHG= 1 \r\nCB1=2\r\nMANUALURL=http://m/\r\nSAVEFF1=F:\\ff1\r\n"
      "BACKUP=E:\\src\\\r\n[KNJPFX]\r\nCHR= K \r\nNUM= 8 \r\nLEN= 7 \r\n");
  EXPECT_EQ(SaveFolder(ws), u"D:\\out");
  EXPECT_TRUE(ClinicSubfolders(ws));
  EXPECT_EQ(BranchModeIndex(ws), 2);
  EXPECT_EQ(ManualUrl(ws), u"http://m/");
  EXPECT_EQ(Ff1Folder(ws), u"F:\\ff1");
  EXPECT_EQ(ReplaceSourceFolder(ws), u"E:\\src\\");
  // The default "d" differs from the stored "K" and "8", so a reader that fell back to its default
  // would show.
  EXPECT_EQ(KnjPfxChr(ws, u"d"), u"K");
  EXPECT_EQ(KnjPfxNum(ws, u"d"), u"8");
  EXPECT_EQ(KnjPfxLen(ws, 5), 7);
}

TEST_F(SettingsKeysTest, MissingOrUnreadableValuesGiveTheDefaults) {
  // The first file is empty, the second holds values that cannot be used (SVCHG=2, CB1=x,
  // LEN=abc); both must end in the same defaults.
  for (const std::string& ini :
       {std::string(), std::string("[PARAM]\r\nSVCHG=2\r\nCB1=x\r\n[KNJPFX]\r\nLEN=abc\r\n")}) {
    SCOPED_TRACE(ini);
    WriteIni(ini);
    EXPECT_EQ(SaveFolder(ws), u"");
    EXPECT_FALSE(ClinicSubfolders(ws));
    EXPECT_EQ(BranchModeIndex(ws), 0);
    EXPECT_EQ(ManualUrl(ws), u"");
    EXPECT_EQ(Ff1Folder(ws), u"");
    EXPECT_EQ(ReplaceSourceFolder(ws), u"");
    EXPECT_EQ(KnjPfxChr(ws, u" c "), u"c");  // the default is trimmed like a stored value
    EXPECT_EQ(KnjPfxNum(ws, u"9"), u"9");
    EXPECT_EQ(KnjPfxLen(ws, 5), 5);
  }
}

TEST_F(SettingsKeysTest, WritersStoreUnderTheFilesKeyNames) {
  struct Case {
    std::function<void()> write;
    std::u16string key;
    std::u16string stored;
  };
  const Case cases[] = {
      {[&] { SetSaveFolder(ws, u"D:\\出力"); }, u"SAVEFDR", u"D:\\出力"},
      {[&] { SetBranchModeIndex(ws, 1); }, u"CB1", u"1"},
      {[&] { SetFf1Folder(ws, u"C:\\ROD_UR2\\FF1"); }, u"SAVEFF1", u"C:\\ROD_UR2\\FF1"},
      {[&] { SetReplaceSourceFolder(ws, u"E:\\src\\"); }, u"BACKUP", u"E:\\src\\"},
  };
  // All cases write to one file, so each setter must also leave the earlier keys alone.
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(Stored(u"PARAM", c.key), c.stored);
  }
  // One [PARAM] header serves the four keys, which stand in the order written; 出力 is stored as its
  // CP932 bytes 8F 6F 97 CD.
  EXPECT_EQ(dir.Read("user.ini"),
            "[PARAM]\r\nSAVEFDR=D:\\\x8f\x6f\x97\xcd\r\nCB1=1\r\nSAVEFF1=C:\\ROD_UR2\\FF1\r\nBACKUP=E:\\src\\\r\n");
}

}  // namespace
}  // namespace tolvik::settings
