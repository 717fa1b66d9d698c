/*
 * Checks the plain splitter and joiner, which give quotes no meaning. SplitTabs cuts bytes and
 * SplitAt cuts bytes or UTF-16 text at a given separator, both filling a list the caller passes
 * in; JoinAt puts the separator back.
 */
#include "core/records/split.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text/utf.h"

namespace tolvik {
namespace {

using ::testing::ElementsAreArray;

// The same cases on bytes and on text: the two must cut alike.
TEST(SplitAt, CutsAtEverySeparatorOnBytesAndText) {
  // An empty line gives no fields, yet a lone tab gives two. In the last case the first tab is the
  // eighth byte, and two more tabs follow side by side.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"\t", {"", ""}},
      {"a\t\tb\t", {"a", "", "b", ""}},
      {"\"a\tb\"", {"\"a", "b\""}},                      // quotes mean nothing
      {"\x83\x5C\t\x95\x5C", {"\x83\x5C", "\x95\x5C"}},  // trail bytes 5C are not tabs
      {"0123456\t89abcdef\t\t0123456789abcdef", {"0123456", "89abcdef", "", "0123456789abcdef"}},  // word steps
  };
  // Both lists are reused across the cases, so fields left from an earlier line would show.
  std::vector<std::string_view> bytes;
  std::vector<std::u16string_view> text;
  for (const auto& [line, fields] : cases) {
    SCOPED_TRACE(line);
    SplitTabs(line, bytes);
    EXPECT_THAT(bytes, ElementsAreArray(fields.begin(), fields.end()));
    // The lead byte 83 cannot start a UTF-8 character, so FromUtf8 has no valid input here.
    if (line.find('\x83') != std::string::npos) continue;  // CP932 bytes: no text case
    const std::u16string wide = FromUtf8(line);
    SplitAt(wide, u'\t', text);
    std::vector<std::string> narrow;
    for (auto f : text) narrow.push_back(ToUtf8(f));
    EXPECT_THAT(narrow, ElementsAreArray(fields.begin(), fields.end()));
  }
}

TEST(SplitAt, ClearsTheFieldsOfTheLineBefore) {
  std::vector<std::string_view> fields;
  SplitAt("a,b,c", ',', fields);
  SplitAt("d", ',', fields);
  EXPECT_THAT(fields, ElementsAreArray({"d"}));
}

TEST(JoinAt, UndoesTheSplitWithoutQuoting) {
  // The empty line is not among these: it splits into no fields, a different case from the
  // separators kept here at the end or alone.
  for (std::string line : {"a,,b,", "\"x\",y", ","}) {
    std::vector<std::string_view> fields;
    SplitAt(line, ',', fields);
    EXPECT_EQ(JoinAt(fields, ','), line);
  }
  EXPECT_EQ(JoinAt(std::vector<std::string>{"a", "b c"}, '\t'), "a\tb c");
}

}  // namespace
}  // namespace tolvik
