/*
 * Checks how a rule's comma-separated words are matched against animation names, and how the
 * importer picks one rule from its list. A rule can match by all its words or by its first word
 * alone, and the importer uses the second only when the first finds nothing.
 */
#include "game/stage/mapping_key.h"

#include <gtest/gtest.h>

#include <string>

#include "game/stage/animator_importer.h"

namespace tapline {
namespace {

// Always overwrites the key, so Rule("") has an empty key, unlike a default MappingKey, whose key
// is "idle".
MappingKey Rule(const std::string& key, const std::string& notKey = {}, const std::string& mapping = {}) {
  MappingKey rule;
  rule.key = key;
  rule.notKey = notKey;
  rule.mappingKey = mapping;
  return rule;
}

// For "sing,left" against "sing up", the first word is found but "left" is not, so only the
// first-key test passes. A word of notKey found in the name fails both tests.
TEST(MappingKeyTest, WordTests) {
  const struct {
    MappingKey rule;
    std::string name;
    bool all, first;
  } rows[] = {
      {MappingKey{}, "Player Idle0000", true, true},  // the default key, case ignored
      {MappingKey{}, "dance left", false, false},
      {Rule("sing,left"), "Sing Left0003", true, true},
      {Rule("sing,left"), "sing up", false, true},
      {Rule("left", "miss"), "note left miss", false, false},
      {Rule("left", "miss"), "note left", true, true},
      {Rule("left", "miss,"), "note left", false, false},  // a trailing comma excludes every name
      {Rule(","), "anything", true, true},                 // empty words put no condition
      {Rule(""), "anything", true, true},
      {Rule(" up "), "cup", true, true},  // words trimmed, tested as substrings
      {Rule("IDLE"), "  idle  ", true, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.rule.MatchesAllKeys(row.name), row.all) << row.rule.DescribeText() << " / " << row.name;
    EXPECT_EQ(row.rule.MatchesFirstKey(row.name), row.first) << row.rule.DescribeText() << " / " << row.name;
  }
}

// The name is trimmed and case is ignored, but the mapping key keeps its spaces: "  sing2 "
// becomes "sing2", which starts with "sing" and not with " sing". A rule with no mapping key
// matches nothing.
TEST(MappingKeyTest, StartsWithTheUntrimmedMappingKey) {
  EXPECT_TRUE(Rule("x", "", "Sing").StartsWithMappingKey("  sing2 "));
  EXPECT_FALSE(Rule("x", "", " sing").StartsWithMappingKey("  sing2 "));
  EXPECT_FALSE(Rule("x").StartsWithMappingKey("sing"));
}

TEST(MappingKeyTest, Describe) {
  EXPECT_EQ(MappingKey{}.DescribeText(), "key : idle, notKey : , mappingKey : ");
  EXPECT_EQ(Rule("a", "b", "c").DescribeText(), "key : a, notKey : b, mappingKey : c");
}

TEST(MappingKeyTest, LookupTriesAllWordsOverEveryRuleFirst) {
  AnimatorImporter importer;
  importer.mappingKeys = {Rule("sing,up"), Rule("left")};
  // Rule 0 comes earlier and its first word fits, yet rule 1 wins because all its words fit. "sing
  // down" satisfies no rule in full, so rule 0 takes it by its first word.
  EXPECT_EQ(importer.FindMappingKey("sing left"), &importer.mappingKeys[1]);
  EXPECT_EQ(importer.FindMappingKey("sing down"), &importer.mappingKeys[0]);
  EXPECT_EQ(importer.FindMappingKey("idle"), nullptr);
}

}  // namespace
}  // namespace tapline
