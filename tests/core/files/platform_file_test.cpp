// File semantics that differ between the systems the program runs on: these tests run on Linux and,
// cross-built, under wine, so that Windows' own rules for names, binary data and replacing a file
// are met, not assumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "core/files/atomic_file.h"
#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"
#include "core/run/settings.h"
#include "core/run/workspace.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvik {
namespace {

// Directory order is unspecified, so the names are sorted before they are compared. Dot files are
// listed too, which lets a test see a temporary file left behind. The names stay UTF-16, so no
// narrow code page can alter them on Windows.
std::vector<std::u16string> Entries(const std::filesystem::path& folder) {
  std::vector<std::u16string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(FromPath(e.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

// Catches Error alone: any other exception leaves the helper and fails the test that called it.
std::u16string ErrorText(const std::function<void()>& run) {
  try {
    run();
  } catch (const Error& e) {
    return e.text();
  }
  // A run that throws nothing returns this marker, which equals no expected message, so a missing
  // failure shows up in the comparison.
  return u"<no error>";
}

TEST(PlatformFile, JapaneseNamesAreWrittenReadAndListedAsThemselves) {
  // Under wine the ANSI code page is 1252: a name that passed through it would come out as "?" or not
  // open at all.
  test::TempDir dir;
  // The circled digit and the characters of the last name lie outside JIS X 0208 but are in CP932,
  // so a plain Shift_JIS conversion would lose them.
  const std::u16string names[] = {u"(50712提出_社保)RECEIPTC.uke", u"ＦＦ①ファイル.txt", u"髙﨑.csv"};
  for (const auto& name : names) {
    std::filesystem::path file = dir.path() / ToPath(name);
    WriteFileAtomically(file, "x\r\n");
    EXPECT_EQ(ReadFileBytes(file), "x\r\n");
    Cp932LineReader reader(file);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "x");
  }
  // Both lists are sorted by UTF-16 code unit, so equality means exactly these three names and no
  // leftover beside them.
  std::vector<std::u16string> expected(std::begin(names), std::end(names));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);
}

TEST(PlatformFile, AJapaneseFolderHoldsTheSettingsFile) {
  test::TempDir dir;
  std::filesystem::path folder = dir.path() / ToPath(u"診療所の設定");
  std::filesystem::create_directory(folder);
  Workspace ws = Workspace::InFolder(folder);
  IFWriteIniStr(ws, u"PARAM", u"SAVEFDR", u"C:\\保存先");
  EXPECT_EQ(IFReadIniStr(ws, u"PARAM", u"SAVEFDR", u""), u"C:\\保存先");
  // Reading the value back would also succeed if writer and reader shared a wrong encoding; the
  // raw bytes fix CP932, the CR LF line ends and the name user.ini.
  EXPECT_EQ(test::ReadBytes(folder / "user.ini"), "[PARAM]\r\nSAVEFDR=C:\\" + test::Sjis(u"保存先") + "\r\n");
}

TEST(PlatformFile, BytesGoInAndOutUntranslated) {
  // No CR LF translation either way, and 1A is data, not the end of the file, for the byte readers.
  test::TempDir dir;
  // The explicit length carries the string past its NUL, and the split literal keeps the "d" from
  // being read as another digit of the hex escape.
  const std::string bytes(
      "a\nb\r\nc\r\x1A"
      "d\0e\x1A\n",
      12);
  WriteFileAtomically(dir / "b.bin", bytes);
  // The size on disk is checked by itself: a write that added CRs and a read that dropped them
  // again would still pass the comparison of contents.
  EXPECT_EQ(std::filesystem::file_size(dir / "b.bin"), bytes.size());
  EXPECT_EQ(ReadFileBytes(dir / "b.bin"), bytes);
  Cp932LineWriter lines(dir / "w.txt");
  // RawLine adds CR LF after whatever it is given. "l2\n" therefore becomes "l2\n\r\n": its own LF
  // is neither expanded nor taken for the line end, and the file has 4 + 5 = 9 bytes.
  for (const char* line : {"l1", "l2\n"}) lines.RawLine(line);
  lines.Commit();
  EXPECT_EQ(test::ReadBytes(dir / "w.txt"), "l1\r\nl2\n\r\n");
}

TEST(PlatformFile, ReplacingAnExistingFileLeavesOnlyTheNewOne) {
  test::TempDir dir;
  // The old content is longer than every replacement, so writing over it without truncating would
  // leave a tail of "o".
  dir.Write("out.csv", std::string(5000, 'o'));
  // Each pass replaces the result of the one before. The empty content must still leave a file, of
  // zero bytes, and not remove the name.
  for (std::string content : {"new\r\n", "", "newer and longer\r\n"}) {
    WriteFileAtomically(dir / "out.csv", content);
    EXPECT_EQ(dir.Read("out.csv"), content);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::u16string>{u"out.csv"});
  }
}

TEST(PlatformFile, FailuresNameTheFileAndTheReasonInJapanese) {
  test::TempDir dir;
  // One folder serves both the reading and the writing case; the reason is the same and only the
  // first part of the message differs.
  std::filesystem::create_directory(dir / "folder");
  const struct {
    const char* what;
    std::function<void()> run;
    std::u16string expected;
  } cases[] = {
      {"missing file", [&] { ReadFileBytes(dir / "none.txt"); },
       u"ファイルを開けません：" + FromPath(dir / "none.txt") + u"（ファイルまたはフォルダがありません）"},
      {"folder read as a file", [&] { ReadFileBytes(dir / "folder"); },
       u"ファイルを開けません：" + FromPath(dir / "folder") + u"（フォルダです）"},
      {"missing folder", [&] { WriteFileAtomically(dir / "no" / "out.csv", "x"); },
       u"ファイルを作成できません：" + FromPath(dir / "no" / "out.csv") + u"（ファイルまたはフォルダがありません）"},
      {"folder written as a file", [&] { WriteFileAtomically(dir / "folder", "x"); },
       u"ファイルを作成できません：" + FromPath(dir / "folder") + u"（フォルダです）"},
  };
  // The lambdas hold `dir` by reference and run only here, while it still exists. No case creates
  // anything, not even the missing parent folder "no", so their order does not matter.
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.run), c.expected) << c.what;
}

TEST(PlatformFile, AFileHeldOpenByAnotherProgramIsNotReplacedOnWindows) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux renames over an open file; its reader keeps the old one (next test)";
#else
  // A spreadsheet that has the previous output open holds it without delete sharing: the replace
  // fails with a reason the user understands, and the old file and no temporary file stay.
  test::TempDir dir;
  dir.Write("out.csv", "old");
  HANDLE held = ::CreateFileW((dir / "out.csv").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without the open handle the replace would succeed and the checks below would prove nothing, so
  // the test stops here.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::u16string text = ErrorText([&] { WriteFileAtomically(dir / "out.csv", "new"); });
  ::CloseHandle(held);
  // rfind with position 0 can match only at the start, which makes this a prefix test. The reason
  // after the bracket is checked separately because either of two is accepted.
  EXPECT_EQ(text.rfind(u"ファイルに書き込めません：" + FromPath(dir / "out.csv") + u"（", 0), 0u) << ToUtf8(text);
  EXPECT_TRUE(text.find(u"アクセスが拒否されました") != std::u16string::npos ||
              text.find(u"ほかのプログラムが使用中です") != std::u16string::npos)
      << ToUtf8(text);
  EXPECT_EQ(dir.Read("out.csv"), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::u16string>{u"out.csv"});
#endif
}

TEST(PlatformFile, AReaderOfTheOldFileKeepsItWhileTheNewOneReplacesIt) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows refuses to replace a file that a reader holds (previous test)";
#else
  test::TempDir dir;
  dir.Write("out.csv", "old");
  // Opened before the replace, so the stream stays bound to the old file even after the name
  // points to the new one.
  std::FILE* reader = std::fopen((dir / "out.csv").c_str(), "rb");
  ASSERT_NE(reader, nullptr);
  WriteFileAtomically(dir / "out.csv", "new");
  char got[4] = {};
  // The first read comes after the replace. Had the writer changed the file in place, these three
  // bytes would be "new".
  EXPECT_EQ(std::fread(got, 1, 3, reader), 3u);
  std::fclose(reader);
  EXPECT_EQ(std::string(got), "old");
  EXPECT_EQ(dir.Read("out.csv"), "new");
#endif
}

TEST(ReasonText, EveryCauseAUserCanMeetHasAJapaneseReason) {
  // A code without a text of its own, such as 9999, gets the general I/O wording with its number
  // added; EIO has the same wording without a number.
  const std::pair<int, std::u16string> cases[] = {
      {ENOENT, u"ファイルまたはフォルダがありません"}, {EACCES, u"アクセスが拒否されました"},
      {ENOSPC, u"ディスクの空き容量が足りません"},     {EFBIG, u"ファイルが大きすぎます"},
#ifdef EDQUOT
      {EDQUOT, u"ディスクの使用量の上限を超えました"},
#endif
      {EEXIST, u"同じ名前のファイルがあります"},       {EIO, u"入出力エラーが発生しました"},
      {EPIPE, u"読み取り側が閉じられています"},        {EBADF, u"閉じられています"},
      {EINVAL, u"この操作には使えないファイルです"},   {9999, u"入出力エラーが発生しました（9999）"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ReasonText(code), text) << code;
}

TEST(ReasonText, WindowsCodesGetTheReasonsOfTheirCauses) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows error codes occur only on Windows";
#else
  // Different codes with one cause share one text, the same that the errno table above expects:
  // both disk-full codes read like ENOSPC. The unlisted 1234 keeps its number, marked as a Windows
  // one.
  const std::pair<unsigned long, std::u16string> cases[] = {
      {ERROR_FILE_NOT_FOUND, u"ファイルまたはフォルダがありません"},
      {ERROR_PATH_NOT_FOUND, u"ファイルまたはフォルダがありません"},
      {ERROR_ACCESS_DENIED, u"アクセスが拒否されました"},
      {ERROR_SHARING_VIOLATION, u"ほかのプログラムが使用中です"},
      {ERROR_DISK_FULL, u"ディスクの空き容量が足りません"},
      {ERROR_HANDLE_DISK_FULL, u"ディスクの空き容量が足りません"},
      {ERROR_FILE_TOO_LARGE, u"ファイルが大きすぎます"},
      {1295, u"ディスクの使用量の上限を超えました"},  // ERROR_DISK_QUOTA_EXCEEDED
      {ERROR_WRITE_PROTECT, u"読み取り専用の場所です"},
      {ERROR_INVALID_NAME, u"名前に使えない文字が含まれています"},
      {ERROR_FILENAME_EXCED_RANGE, u"名前が長すぎます"},
      {ERROR_BROKEN_PIPE, u"読み取り側が閉じられています"},
      {ERROR_NO_DATA, u"読み取り側が閉じられています"},
      {ERROR_PIPE_NOT_CONNECTED, u"読み取り側が閉じられています"},
      {ERROR_INVALID_HANDLE, u"閉じられています"},
      {1234, u"入出力エラーが発生しました（Windows エラー 1234）"},
  };
  // FromWindows keeps the two number ranges apart: 5 is access denied as a Windows code but EIO as
  // an errno value, and a bare int would get the wrong reason.
  for (const auto& [code, text] : cases) EXPECT_EQ(ReasonText(SystemError::FromWindows(code)), text) << code;
#endif
}

TEST(ReasonText, ANameWindowsCannotHoldIsRefusedWithItsReason) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux allows every character but \"/\" in a file name";
#else
  test::TempDir dir;
  // The failure comes when the file is created, so the message has the "cannot create" wording,
  // and it names the requested target rather than a temporary name.
  std::u16string text = ErrorText([&] { WriteFileAtomically(dir / "a?b.csv", "x"); });
  EXPECT_EQ(text,
            u"ファイルを作成できません：" + FromPath(dir / "a?b.csv") + u"（名前に使えない文字が含まれています）");
#endif
}

}  // namespace
}  // namespace tolvik
