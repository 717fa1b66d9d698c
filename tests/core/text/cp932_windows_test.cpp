// The core's CP932 against Windows' own converter: the Windows build runs this (under wine on the
// build machine); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <string>

#include "core/text/cp932.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvik {
namespace {

#ifdef _WIN32

// The code points that Unicode-based sources spell differently from CP932, which the core writes
// as Windows writes their CP932 counterparts (Windows itself writes some of them as "?").
constexpr std::pair<wchar_t, wchar_t> kLookAlikes[] = {
    {0x301C, 0xFF5E}, {0x2014, 0x2015}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x00A5, 0x005C},
};

std::string WindowsEncode(const wchar_t* text, int length) {
  char out[16];
  int n = WideCharToMultiByte(932, 0, text, length, out, sizeof out, nullptr, nullptr);
  return std::string(out, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char buf[4];
    snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  return out;
}

// Where Windows takes the bytes for a character the core reads the same character; where Windows
// refuses them (MB_ERR_INVALID_CHARS) the core marks them with U+FFFD.
TEST(Cp932OnWindows, DecodingEqualsWindowsForEveryOneAndTwoByteSequence) {
  for (int length = 1; length <= 2; ++length) {
    for (unsigned v = 0; v < (length == 1 ? 0x100u : 0x10000u); ++v) {
      std::string bytes = length == 1 ? std::string(1, static_cast<char>(v))
                                      : std::string{static_cast<char>(v >> 8), static_cast<char>(v)};
      wchar_t out[4];
      int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), length, out, 4);
      std::u16string core = DecodeCp932(bytes);
      if (n > 0)
        ASSERT_EQ(core, std::u16string(out, out + n)) << Hex(bytes);
      else
        ASSERT_NE(core.find(u'\uFFFD'), std::u16string::npos) << Hex(bytes);
    }
  }
}

TEST(Cp932OnWindows, EncodingEqualsWindowsForEveryBmpCharacter) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    wchar_t unit = static_cast<wchar_t>(u);
    for (const auto& [from, to] : kLookAlikes)
      if (unit == from) unit = to;
    ASSERT_EQ(EncodeCp932(std::u16string(1, static_cast<char16_t>(u))), WindowsEncode(&unit, 1)) << std::hex << u;
  }
}

#else

TEST(Cp932OnWindows, ComparesWithWindowsOwnConverter) {
  GTEST_SKIP() << "needs Windows' converter (MultiByteToWideChar, WideCharToMultiByte): runs in the Windows build";
}

#endif

}  // namespace
}  // namespace tolvik
