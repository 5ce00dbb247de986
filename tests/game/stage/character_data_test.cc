#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/record_json.h"
#include "game/stage/character_config.h"

namespace tapline {
namespace {

TEST(CharacterConfigTest, TheCharacterTestListReadsInOrderAndBadEntriesFailTheDocument) {
  engine::Result<CharacterConfig> read = engine::FromJson<CharacterConfig>(R"({"characterData": [
      {"characterID": "lumi", "commonInstOffsets": [60, 62, 64, 66], "songIds": ["glow", "tide"],
       "instOffsets": [{"songId": "tide", "instOffsets": [48, 50, 52, 54]}]},
      {"characterID": "vex"}]})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  ASSERT_EQ(read->characterData.size(), 2u);
  const CharacterData& lumi = read->characterData[0];
  EXPECT_EQ(lumi.characterID, "lumi");
  EXPECT_EQ(lumi.songIds, (std::vector<std::string>{"glow", "tide"}));
  EXPECT_EQ(lumi.commonInstOffsets, (std::vector<int>{60, 62, 64, 66}));
  ASSERT_EQ(lumi.instOffsets.size(), 1u);
  EXPECT_EQ(lumi.instOffsets[0].songId, "tide");
  EXPECT_EQ(lumi.instOffsets[0].instOffsets, (std::vector<int>{48, 50, 52, 54}));
  EXPECT_TRUE(read->characterData[1].voices.empty());

  EXPECT_FALSE(engine::FromJson<CharacterConfig>(R"({"characterData": [{"songIds": 3}]})"));
}

// A song's own keys win over the common ones only on an exact id, and the first entry naming it wins.
TEST(CharacterDataTest, ASongsOwnKeysWinOnlyOnItsExactId) {
  CharacterData character;
  character.commonInstOffsets = {60, 62, 64, 66};
  character.instOffsets = {{"tide", {48, 50, 52, 54}}, {"glow", {55, 57}}, {"tide", {1, 2, 3, 4}}};
  const struct {
    std::string songId;
    std::vector<int> keys;
  } cases[] = {
      {"tide", {48, 50, 52, 54}},  // the first entry of two
      {"glow", {55, 57}},          // handed on as it is: the piano decides what a short list means
      {"Tide", {60, 62, 64, 66}},  // case counts
      {"", {60, 62, 64, 66}},     {"ember", {60, 62, 64, 66}},
  };
  for (const auto& c : cases) EXPECT_EQ(character.GetInstOffsets(c.songId), c.keys) << c.songId;
}

}  // namespace
}  // namespace tapline
