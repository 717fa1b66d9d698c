// The conversion data kept in src/core/text is what ICU on this machine gives, and the core's
// conversions built on it agree with ICU for every input they can meet.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/text/case_map.h"
#include "core/text/cp932.h"
#include "core/text/cp932_data.h"
#include "core/text/utf.h"
#include "icu_reference.h"
#include "table_gen.h"
#include "windows_cp932.h"

namespace tolvik {
namespace {

std::string ReadSource(const char* name) {
  std::ifstream in(std::string(TOLVIK_SOURCE_DIR) + "/src/core/text/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts differ, for a message that fits on a screen.
std::string FirstDifference(const std::string& kept, const std::string& made) {
  std::istringstream a(kept), b(made);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(a, la));
    bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "same lines, different line ends";
    if (la != lb || moreA != moreB)
      return "line " + std::to_string(line) + ": kept \"" + la + "\", generated \"" + lb + "\"";
  }
}

TEST(GeneratedTables, KeptSourcesAreWhatTheGeneratorWritesFromThisIcu) {
  const std::pair<const char*, std::string> files[] = {
      {tablegen::kCp932DataFile, tablegen::Cp932DataSource()},
      {tablegen::kCaseDataFile, tablegen::CaseDataSource()},
  };
  for (const auto& [name, made] : files) {
    std::string kept = ReadSource(name);
    ASSERT_FALSE(kept.empty()) << name;
    EXPECT_TRUE(kept == made) << "src/core/text/" << name << " is stale (run scripts/gen_tables); "
                              << FirstDifference(kept, made);
  }
}

std::string Hex(unsigned v) {
  std::ostringstream s;
  s << std::hex << std::uppercase << v;
  return s.str();
}

// ICU's table without its fallbacks, with what Windows' converter adds to it (byte 80).
TEST(Cp932AgainstIcu, DecodingEqualsTheTableForEveryOneAndTwoByteSequence) {
  test::IcuCp932 icu;
  for (unsigned b = 0x80; b < 0x100; ++b) {
    if (cp932_data::IsLeadByte(b)) continue;
    std::string one(1, static_cast<char>(b));
    char16_t ref = b == tablegen::kWindowsSingleByte.code ? tablegen::kWindowsSingleByte.unit : icu.DecodeOne(one);
    ASSERT_EQ(DecodeCp932(one), std::u16string(1, ref ? ref : u'\uFFFD')) << Hex(b);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932_data::IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!cp932_data::IsTrailByte(trail)) continue;
      std::string two{static_cast<char>(lead), static_cast<char>(trail)};
      char16_t ref = icu.DecodeOne(two);
      ASSERT_EQ(DecodeCp932(two), std::u16string(1, ref ? ref : u'\uFFFD')) << Hex(lead << 8 | trail);
    }
  }
}

// The bytes the core writes for one code unit beyond ASCII: the look-alikes take their
// counterpart's bytes; then what Windows adds; then the table.
uint16_t ExpectedCode(test::IcuCp932& icu, char16_t unit) {
  const std::pair<char16_t, char16_t> lookAlikes[] = {
      {0x301C, 0xFF5E}, {0x2014, 0x2015}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
      {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x00A5, 0x005C},
  };
  for (const auto& [from, to] : lookAlikes)
    if (unit == from) return to < 0x80 ? to : ExpectedCode(icu, to);
  for (const auto& w : tablegen::kWindowsBestFit)
    if (unit == w.unit) return w.code;
  for (const auto& w : tablegen::kWindowsPrivateUse)
    if (unit == w.unit) return w.code;
  if (unit == tablegen::kWindowsSingleByte.unit) return tablegen::kWindowsSingleByte.code;
  return icu.EncodeOne(unit);
}

std::string Bytes(uint16_t code) {
  std::string out;
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
  return out;
}

TEST(Cp932AgainstIcu, EncodingEqualsTheTableForEveryBmpCharacter) {
  test::IcuCp932 icu;
  for (unsigned u = 0x80; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    auto unit = static_cast<char16_t>(u);
    ASSERT_EQ(EncodeCp932(std::u16string(1, unit)), Bytes(ExpectedCode(icu, unit))) << Hex(u);
  }
}

TEST(CaseMapAgainstIcu, EveryCodePointMapsAsIcuHasIt) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(ToUpperCase(c), test::IcuToUpper(c)) << Hex(c);
    ASSERT_EQ(ToLowerCase(c), test::IcuToLower(c)) << Hex(c);
    // Mapping a text in place relies on no mapping leaving or entering the BMP.
    ASSERT_EQ(ToUpperCase(c) < 0x10000, c < 0x10000) << Hex(c);
    ASSERT_EQ(ToLowerCase(c) < 0x10000, c < 0x10000) << Hex(c);
  }
}

TEST(Utf8AgainstIcu, EverySequenceOfUpToThreeBytesDecodesAsIcuDecodesIt) {
  for (unsigned v = 0; v < 0x100; ++v) {
    std::string one(1, static_cast<char>(v));
    ASSERT_EQ(FromUtf8(one), test::IcuFromUtf8(one)) << Hex(v);
  }
  for (unsigned v = 0; v < 0x10000; ++v) {
    std::string two{static_cast<char>(v >> 8), static_cast<char>(v)};
    ASSERT_EQ(FromUtf8(two), test::IcuFromUtf8(two)) << Hex(v);
  }
  for (unsigned v = 0x800000; v < 0x1000000; ++v) {  // a first byte below 80 stands alone
    std::string three{static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    ASSERT_EQ(FromUtf8(three), test::IcuFromUtf8(three)) << Hex(v);
  }
}

TEST(Utf8AgainstIcu, FourByteSequencesAroundEveryBoundaryDecodeAsIcuDecodesThem) {
  // Every first and second byte; the third and fourth from the bytes where UTF-8's rules change.
  const unsigned edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                            0xBF, 0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
  for (unsigned first = 0x80; first < 0x100; ++first)
    for (unsigned second = 0; second < 0x100; ++second)
      for (unsigned third : edges)
        for (unsigned fourth : edges) {
          std::string four{static_cast<char>(first), static_cast<char>(second), static_cast<char>(third),
                           static_cast<char>(fourth)};
          ASSERT_EQ(FromUtf8(four), test::IcuFromUtf8(four))
              << Hex(first) << " " << Hex(second) << " " << Hex(third) << " " << Hex(fourth);
        }
  const std::string mixed = "A\xE3\x81\x82\xF0\x9F\x98\x80\xE3\x81\xC3\xA9\xED\xA0\x80\xF4\x90\x80\x80Z";
  EXPECT_EQ(FromUtf8(mixed), test::IcuFromUtf8(mixed));
}

}  // namespace
}  // namespace tolvik
