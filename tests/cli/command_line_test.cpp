// Arguments reach the command line program as UTF-8 on every system: a Japanese file name given on
// Windows must not pass through the ANSI code page.

#include "cli/command_line.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolvik
