/*
 * Tests the named accessors that stand between the program and the keys of user.ini. The fixture
 * binds a Workspace to a temporary folder. The reading test replaces the whole file for each case
 * and gathers the nine readers' results in one Readings value. The writing test calls the setters
 * one after another on one file, then checks each value through IFReadIniStr and the finished file
 * byte by byte.
 */
#include "core/run/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/run/settings.h"
#include "support/temp_dir.h"

namespace tolvik::settings {
namespace {

class SettingsKeysTest : public ::testing::Test {
 protected:
  void WriteIni(const std::string& text) { dir.Write("user.ini", text); }
  std::u16string Stored(std::u16string_view section, std::u16string_view key) {
    return IFReadIniStr(ws, section, key, u"<missing>");
  }

  // Must stay declared before ws: members are initialised in declaration order and ws takes its
  // folder from dir.path().
  test::TempDir dir;
  Workspace ws = Workspace::InFolder(dir.path());
};

// What every reader gives, the KNJPFX ones with the defaults "c", "9" and 5.
struct Readings {
  std::u16string saveFolder;
  bool clinicSubfolders = false;
  int branchModeIndex = 0;
  std::u16string manualUrl;
  std::u16string ff1Folder;
  std::u16string replaceSourceFolder;
  std::u16string knjPfxChr;
  std::u16string knjPfxNum;
  int knjPfxLen = 0;
  bool operator==(const Readings&) const = default;
};

TEST_F(SettingsKeysTest, EachAccessorReadsItsOwnKeyOrItsDefault) {
  // An empty file and one with unusable values give the same result: SVCHG=2 reads as false, CB1=x
  // as 0, LEN=abc as the caller's 5.
  const Readings defaults{u"", false, 0, u"", u"", u"", u"c", u"9", 5};
  const std::pair<std::string, Readings> cases[] = {
      // Every key holds a different value, so an accessor reading a neighbour's key shows.
      {"[PARAM]\r\nSAVEFDR= D:\\out \r\nSVCHG= 1 \r\nCB1=2\r\nMANUALURL=http://m/\r\nSAVEFF1=F:\\ff1\r\n"
       "BACKUP=E:\\src\\\r\n[KNJPFX]\r\nCHR= K \r\nNUM= 8 \r\nLEN= 7 \r\n",
       {u"D:\\out", true, 2, u"http://m/", u"F:\\ff1", u"E:\\src\\", u"K", u"8", 7}},
      {"", defaults},
      {"[PARAM]\r\nSVCHG=2\r\nCB1=x\r\n[KNJPFX]\r\nLEN=abc\r\n", defaults},
      {"[KNJPFX]\r\nCHR=\r\nNUM= \r\n", {u"", false, 0, u"", u"", u"", u"", u"", 5}},  // present but empty
  };
  for (const auto& [ini, want] : cases) {
    SCOPED_TRACE(ini);
    WriteIni(ini);
    // Filled by position, so the calls must keep the order of the fields. The default " c " must
    // come back as "c", trimmed like a stored value.
    const Readings got{SaveFolder(ws),        ClinicSubfolders(ws), BranchModeIndex(ws),
                       ManualUrl(ws),         Ff1Folder(ws),        ReplaceSourceFolder(ws),
                       KnjPfxChr(ws, u" c "), KnjPfxNum(ws, u"9"),  KnjPfxLen(ws, 5)};
    EXPECT_TRUE(got == want);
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
  // The order of the cases matters: the final check expects the keys in the order they were first
  // written.
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(Stored(u"PARAM", c.key), c.stored);
  }
  EXPECT_EQ(dir.Read("user.ini"),
            "[PARAM]\r\nSAVEFDR=D:\\\x8f\x6f\x97\xcd\r\nCB1=1\r\nSAVEFF1=C:\\ROD_UR2\\FF1\r\nBACKUP=E:\\src\\\r\n");
}

}  // namespace
}  // namespace tolvik::settings
