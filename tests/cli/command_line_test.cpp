// Arguments reach the command line program as UTF-8 on every system: a Japanese file name given on
// Windows must not pass through the ANSI code page.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "core/text/utf.h"
#include "support/run_cli.h"

namespace tolvik {
namespace {

TEST(CommandLine, TheArgumentsAfterTheProgramNameComeAsTheyAre) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the arguments come from the process's UTF-16 command line (next test)";
#else
  char program[] = "tolvik-cli";
  char command[] = "claim-kind";
  char file[] = "\xE7\xA4\xBE\xE4\xBF\x9D.UKE";  // 社保.UKE
  char empty[] = "";
  char* argv[] = {program, command, file, empty, nullptr};
  EXPECT_EQ(platform::Utf8Arguments(4, argv), (std::vector<std::string>{"claim-kind", file, ""}));
#endif
}

TEST(CommandLine, AWindowsCommandLineSplitsIntoUtf8Arguments) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux hands a program its arguments as bytes";
#else
  const std::pair<const wchar_t*, std::vector<std::string> > cases[] = {
      {L"tolvik-cli.exe claim-kind \"C:\\\x30EC\x30BB\x96FB\\\x793E\x4FDD.UKE\"",
       {"tolvik-cli.exe", "claim-kind", "C:\\\xE3\x83\xAC\xE3\x82\xBB\xE9\x9B\xBB\\\xE7\xA4\xBE\xE4\xBF\x9D.UKE"}},
      {L"tolvik-cli.exe anonymize a.UKE \"\"", {"tolvik-cli.exe", "anonymize", "a.UKE", ""}},
      {L"tolvik-cli.exe --out \"C:\\with space\\\"", {"tolvik-cli.exe", "--out", "C:\\with space\""}},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(platform::SplitCommandLine(line), expected);
#endif
}

// The tests start the Windows program with a command line of their own making: every argument must
// arrive as it was, blanks, quotes and trailing backslashes included.
TEST(CommandLine, TheTestsQuotingSplitsBackIntoTheSameArguments) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux starts a program with its arguments as they are";
#else
  const std::vector<std::u16string> args = {u"C:\\Program Files\\tolvik-cli.exe",
                                            u"",
                                            u"plain",
                                            u"two words",
                                            u"tab\there",
                                            u"quote\"inside",
                                            u"\"",
                                            u"C:\\folder with space\\",
                                            u"back\\\\\"slash",
                                            u"\\\\server\\share",
                                            u"社保 国保.UKE"};
  std::vector<std::string> expected;
  for (const auto& a : args) expected.push_back(ToUtf8(a));
  const std::u16string line = test::WindowsCommandLine(args);
  EXPECT_EQ(platform::SplitCommandLine(reinterpret_cast<const wchar_t*>(line.c_str())), expected) << ToUtf8(line);
#endif
}

}  // namespace
}  // namespace tolvik
