/*
 * Checks two ways of cutting a comma line that differ on purpose. GetCommaTxt cuts at every comma
 * and drops quotes, while SplitCommaText honours quotes, takes blanks as separators and is the
 * inverse of CommaText. CommaRecord must give the same fields as GetCommaTxt and the same output
 * as splitting, replacing fields and joining again; Reference does that the plain way, and fixed
 * and random lines are compared against it.
 */
#include "core/records/comma.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tolvik {
namespace {

using Fields = std::vector<std::u16string>;
using ::testing::ElementsAreArray;

struct CommaCase {
  std::u16string line;
  Fields fields;
};

TEST(GetCommaTxt, SplitsAtEveryCommaAndDropsQuotes) {
  // Quotes do not protect a comma: "x,y",z gives three fields. An empty line still gives one empty
  // field, so the result is never without fields.
  const CommaCase cases[] = {
      {u"", {u""}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"\"x,y\",z", {u"x", u"y", u"z"}},
      {u"a\"\"b", {u"ab"}},
      {u" a , b ", {u" a ", u" b "}},
      {u"RE,1,\u3000\u540d", {u"RE", u"1", u"\u3000\u540d"}},
  };
  for (const auto& c : cases) {
    Fields out;
    EXPECT_TRUE(GetCommaTxt(c.line, out));
    EXPECT_THAT(out, ElementsAreArray(c.fields));
  }
}

TEST(GetCommaTxt, AppendsToWhatTheListHolds) {
  Fields out;
  GetCommaTxt(u"a,b", out);
  GetCommaTxt(u"c", out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a", u"b", u"c"}));
}

TEST(GetCommaTxt, RawBytesKeepDoubleByteCharacters) {
  // 0x95 0x5C is a CP932 character whose second byte is "\"; the split must not touch it.
  std::vector<std::string> out;
  GetCommaTxt(std::string_view("IR,\x95\x5C,\"q\""), out);
  EXPECT_THAT(out, ElementsAreArray(std::vector<std::string>{"IR", "\x95\x5C", "q"}));
}

TEST(CommaText, JoinQuotesOnlyWhereNeeded) {
  // A single empty field is written as "" because an empty line splits into no fields at all; two
  // empty fields need only the comma between them.
  const std::pair<Fields, std::u16string> cases[] = {
      {{u"IR", u"1", u""}, u"IR,1,"},
      {{u"a b"}, u"\"a b\""},
      {{u""}, u"\"\""},
      {{u"", u""}, u","},
      {{u"x,y", u"z"}, u"\"x,y\",z"},
      {{u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
      {{u"tab\there"}, u"\"tab\there\""},
      {{u"\u3000\u540d"}, u"\u3000\u540d"},  // a full-width space needs no quotes
  };
  for (const auto& [fields, line] : cases) EXPECT_EQ(CommaText(fields), line);
}

TEST(CommaText, SplitReadsQuotesAndBlanks) {
  // Blanks around a comma belong to that one separator, so "a , b" gives two fields, not three. A
  // closing quote ends its field even without a comma, and an unclosed quote runs to the end of
  // the line.
  const CommaCase cases[] = {
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"\"x,y\",z", {u"x,y", u"z"}},
      {u"a b,c", {u"a", u"b", u"c"}},
      {u"a , b", {u"a", u"b"}},
      {u"  lead", {u"lead"}},
      {u"\"un\"\"quote\"", {u"un\"quote"}},
      {u"\"open,rest", {u"open,rest"}},
      {u"\"q\"x,y", {u"q", u"x", u"y"}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    // The stale entry must vanish: unlike GetCommaTxt, this split replaces what the list holds.
    Fields out{u"stale"};
    SplitCommaText(c.line, out);
    EXPECT_THAT(out, ElementsAreArray(c.fields)) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(CommaText, SplitTreatsNulLikeABlankAndEnds) {
  Fields out;
  // The explicit length keeps the text after the NUL, where a plain literal would stop.
  SplitCommaText(std::u16string(u"a\0b,c", 5), out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a", u"b", u"c"}));
}

TEST(Delimited, StrictTabSplitKeepsBlanks) {
  Fields out;
  // With the strict flag set, blanks are ordinary text, and in the join below only the field
  // holding a tab gets quotes.
  SplitDelimited<char16_t>(u"a b\t\tc ", u'\t', true, out);
  EXPECT_THAT(out, ElementsAreArray(Fields{u"a b", u"", u"c "}));
  EXPECT_EQ(JoinDelimited<char16_t>({u"a b", u"c\td"}, u'\t', true), u"a b\t\"c\td\"");
}

TEST(Delimited, JoinThenSplitGivesTheFieldsBack) {
  // These fields join to ,"a b","x""y","1,2",名 and so cover an empty field, a blank, a doubled
  // quote and a protected comma.
  const Fields fields{u"", u"a b", u"x\"y", u"1,2", u"\u540d"};
  Fields back;
  SplitCommaText(CommaText(fields), back);
  EXPECT_THAT(back, ElementsAreArray(fields));
}

}  // namespace
}  // namespace tolvik

namespace tolvik {
namespace {

// The record as the claim tools wrote it by splitting and joining: GetCommaTxt's fields, those set
// replaced, joined by comma-text joining (or by commas with every quote dropped).
std::string Reference(std::string_view raw, const std::vector<std::pair<size_t, std::string>>& set, bool unquoted) {
  std::vector<std::string> fields;
  GetCommaTxt(raw, fields);
  // Each index must lie within the fields the split gave; nothing is added here.
  for (const auto& [index, value] : set) fields[index] = value;
  if (!unquoted) return CommaText(fields);
  std::string out;
  for (size_t k = 0; k < fields.size(); ++k) out += (k ? "," : "") + fields[k];
  // Quotes go after the join, so those inside replaced values vanish too: q"q ends as qq.
  std::erase(out, '"');
  return out;
}

// CommaRecord gives what the split and the join gave, for records that are plain, that hold quotes,
// blanks or both, with fields set or not, past its cache of commas too; and its fields are GetCommaTxt's.
TEST(CommaRecord, AgreesWithSplittingAndJoining) {
  std::vector<std::string> lines = {
      "",
      "\"\"",
      "\"",
      "a",
      " a",
      "IR,1,2",
      "RE,\"x,y\",z",
      "a,,b,",
      ",",
      ",,",
      "a b,c",
      "\"a\" b,\"\",c ",
      "RE,\x83\x5C\x83\x5C,\x81\x40,\x8E\x52 \x93\x63",
      std::string("a\0b,c", 5),
      "\t,\x1F,\x20,\x21",
      std::string(60, ',') + "end",
      "a" + std::string(50, ',') + " x,\"y\"",
  };
  // The fixed seed gives the same records on every run, so a failure can be repeated.
  std::mt19937 random(20240712);
  // The comma stands twice to make it more frequent, and the two high-byte and trail-byte
  // characters also turn up apart from each other.
  const std::string alphabet = "ab,, \"\t\x83\x40";
  for (int n = 0; n < 400; ++n) {
    std::string line;
    for (int k = static_cast<int>(random() % 70); k > 0; --k) line += alphabet[random() % alphabet.size()];
    lines.push_back(line);
  }
  const std::vector<std::string> values = {"", "v", "a b", "q\"q", "c,d", "\x82\xA0"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    std::vector<std::string> fields;
    GetCommaTxt(std::string_view(line), fields);
    CommaRecord record(line);
    std::string scratch;
    for (size_t k = 0; k < fields.size(); ++k) {
      ASSERT_TRUE(record.HasFields(k + 1));
      EXPECT_EQ(record.Field(k, scratch), fields[k]);
    }
    EXPECT_FALSE(record.HasFields(fields.size() + 1));
    // Trial 0 sets nothing; later ones set up to three fields, each on a fresh record so that no
    // change carries over.
    for (int trial = 0; trial < 4; ++trial) {
      std::vector<std::pair<size_t, std::string>> set;
      CommaRecord changed(line);
      for (int k = trial; k > 0; --k) {
        // The modulus is never zero, since even an empty line has one field.
        const size_t index = random() % fields.size();
        // A repeated index is skipped, so a field is set at most once and a one-field record gets
        // a single change.
        if (std::any_of(set.begin(), set.end(), [&](const auto& s) { return s.first == index; })) continue;
        set.emplace_back(index, values[random() % values.size()]);
      }
      for (const auto& [index, value] : set) changed.Set(index, value);
      // Both forms come from the same record, so writing the first must not disturb the second.
      std::string joined, unquoted;
      changed.AppendCommaText(joined);
      changed.AppendWithoutQuotes(unquoted);
      EXPECT_EQ(joined, Reference(line, set, false)) << set.size() << " set";
      EXPECT_EQ(unquoted, Reference(line, set, true)) << set.size() << " set";
    }
  }
}

}  // namespace
}  // namespace tolvik
