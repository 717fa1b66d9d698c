/*
 * Checks how claim records are recognised and read: IdOf maps a raw line to a RecordId, and
 * ClaimReader steps through a file with Next, after which id, raw and Fields describe the current
 * record. Fields takes the number of fields the caller needs and throws an Error if the record has
 * fewer.
 */
#include "core/records/claim_records.h"

#include <gtest/gtest.h>

#include "core/files/error.h"
#include "core/text/utf.h"
#include "support/temp_dir.h"

namespace tolvik {
namespace {

TEST(IdOf, Field0AsTheCommaSplitterGivesIt) {
  // Quotes are dropped wherever they stand, so K"O" is KO, but blanks, lower case and extra
  // letters make the id Other.
  const std::pair<std::string, RecordId> cases[] = {
      {"IR,1", RecordId::IR},    {"RE", RecordId::RE},   {"\"HO\",x", RecordId::HO}, {"K\"O\",", RecordId::KO},
      {"SJ,", RecordId::SJ},     {"CO,1", RecordId::CO}, {" RE,1", RecordId::Other}, {"REX,1", RecordId::Other},
      {"re,1", RecordId::Other}, {"", RecordId::Other},  {"R,E", RecordId::Other},
  };
  for (const auto& [raw, id] : cases) EXPECT_EQ(IdOf(raw), id) << raw;
}

TEST(ClaimReader, GivesEachRecordItsBytesIdAndFields) {
  test::TempDir dir;
  // The literal is split because the C of CO would otherwise be read as a further digit of the
  // \x1A escape.
  auto file = dir.Write("c.UKE",
                        "IR,1,\"a\"\r\nRE,\x83\x5C\r\nXX\x1A"
                        "CO\r\n");
  ClaimReader reader(file);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.id(), RecordId::IR);
  const CommaRecord& fields = reader.Fields(3);
  std::string scratch;
  std::vector<std::string> split;
  for (size_t k = 0; k < 3; ++k) split.emplace_back(fields.Field(k, scratch));
  EXPECT_EQ(split, (std::vector<std::string>{"IR", "1", "a"}));
  EXPECT_FALSE(fields.HasFields(4));
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.raw(), "RE,\x83\x5C");
  EXPECT_EQ(reader.id(), RecordId::RE);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.id(), RecordId::Other);
  EXPECT_FALSE(reader.Next());  // 1A ends the file
}

TEST(ClaimReader, AShortRecordNamesItselfItsLineAndTheFile) {
  test::TempDir dir;
  const std::tuple<std::string, size_t, std::string> cases[] = {
      {"IR\r\n", 2, "IRレコードの項目が足りません（1行目）："},
      {"IR,1\r\nRE,1,2\r\n", 14, "REレコードの項目が足りません（2行目）："},
  };
  for (const auto& [bytes, count, text] : cases) {
    auto file = dir.Write("c.UKE", bytes);
    ClaimReader reader(file);
    try {
      while (reader.Next()) reader.Fields(reader.id() == RecordId::IR && count == 14 ? 2 : count);
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const Error& e) {
      EXPECT_EQ(ToUtf8(e.text()), text + file.string());
    }
  }
}

}  // namespace
}  // namespace tolvik
