#include "core/records/compact_key_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace tolvik {
namespace {

// Keys whose lengths take one, two and three length bytes, that are prefixes of one another, that
// differ in one byte only, and that fill a storage block or more.
TEST(CompactKeyIndex, FindsEveryKeyItHoldsAndNoOther) {
  std::vector<std::string> keys{"", "1", "12", "123", "1230", std::string(1, '\0'), std::string(2, '\0')};
  for (int c = 1; c < 256; ++c) keys.push_back("k" + std::string(1, static_cast<char>(c)));
  for (size_t length : {127u, 128u, 16383u, 16384u, (1u << 20) - 3, 1u << 20, (1u << 20) + 7})
    keys.push_back(std::string(length, 'x'));
  keys.push_back(std::string(1u << 20, 'x') + "y");
  CompactKeyIndex set;
  for (const auto& key : keys) EXPECT_TRUE(set.Insert(key).added) << key.size() << " bytes";
  for (uint32_t i = 0; i < keys.size(); ++i) {
    const CompactKeyIndex::Entry again = set.Insert(keys[i]);
    EXPECT_FALSE(again.added) << keys[i].size() << " bytes";
    EXPECT_EQ(again.index, i);  // numbered in the order they were first added
    EXPECT_EQ(set.Key(i), keys[i]);
  }
  EXPECT_EQ(set.size(), keys.size());
}

// A long stream of keys with many repeats, checked against the standard set, so that the set grows
// many times and its keys span several blocks.
TEST(CompactKeyIndex, AgreesWithTheStandardSetWhileItGrows) {
  std::mt19937 random(20240501);
  std::uniform_int_distribution<int> number(0, 150000);
  std::uniform_int_distribution<int> padding(0, 24);
  std::unordered_set<std::string> expected;
  CompactKeyIndex set;
  for (int i = 0; i < 400000; ++i) {
    const int n = number(random);
    // The same number always gets the same padding, so that repeats are whole-key repeats.
    std::string key = std::to_string(n) + std::string(static_cast<size_t>(n % 25), '#');
    if (i % 1000 == 0) key += std::string(static_cast<size_t>(padding(random)), '!');
    ASSERT_EQ(set.Insert(key).added, expected.insert(key).second) << i << ": " << key;
  }
  EXPECT_EQ(set.size(), expected.size());
}

// A key keeps the value it was added with; a value set anew replaces it, also across a block's end,
// and a key that differs only in ASCII letter case is the same key when case is ignored.
TEST(CompactKeyIndex, KeysCarryValuesAndMayIgnoreLetterCase) {
  CompactKeyIndex exact;
  CompactKeyIndex folded(KeyCase::IgnoreAscii);
  for (int i = 0; i < 100000; ++i) {
    const std::string key = "k" + std::to_string(i) + "a";
    const std::string value(static_cast<size_t>(i % 40), 'v');
    EXPECT_TRUE(exact.Insert(key, value).added);
    EXPECT_TRUE(folded.Insert(key, value).added);
    // The upper-case spelling is another key when case counts, and the same one when it does not.
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_TRUE(exact.Insert(upper, "U").added);
    const CompactKeyIndex::Entry same = folded.Insert(upper, "U");
    EXPECT_FALSE(same.added);
    EXPECT_EQ(folded.Value(same.index), value);  // the first value stays
    if (i % 3 == 0) folded.SetValue(same.index, "changed" + std::to_string(i));
  }
  EXPECT_EQ(exact.size(), 200000u);
  EXPECT_EQ(folded.size(), 100000u);
  for (uint32_t i = 0; i < 100000; ++i) {
    const std::string key = "k" + std::to_string(i) + "a";
    EXPECT_EQ(folded.Key(i), key);  // as first written
    EXPECT_EQ(folded.Find("K" + std::to_string(i) + "A"), i);
    EXPECT_EQ(folded.Value(i), i % 3 == 0 ? "changed" + std::to_string(i) : std::string(i % 40, 'v'));
    EXPECT_EQ(exact.Value(2 * i), std::string(i % 40, 'v'));
    EXPECT_EQ(exact.Value(2 * i + 1), "U");
  }
  EXPECT_EQ(exact.Find("K1A"), 3u);
  EXPECT_EQ(exact.Find("k1A"), std::nullopt);
}

}  // namespace
}  // namespace tolvik
