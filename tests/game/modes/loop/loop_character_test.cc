/*
 * Checks the character's animation timelines, mute look, name tag and fighter values on lone
 * objects, without a loop stage. The test character notes each animation it plays together with
 * the time, and the tests compare those notes. PlayAnimationLoop picks a timeline by the loop
 * number, plays entries that are due at once and leaves the others to a routine that advances with
 * Step. A routine that is cut short leaves its last entry behind, which affects the start of the
 * next one.
 */
#include "game/modes/loop/loop_character.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::TimelineCharacter;

class LoopCharacterTest : public engine::testing::WorldTest {
 protected:
  // A missing second timeline differs from an empty one: without it even loops fall back to the
  // first timeline, while an empty one makes them play nothing.
  TimelineCharacter* Make(std::vector<AnimationData> odd,
                          std::optional<std::vector<AnimationData>> even = {}) {
    engine::GameObject* object = engine::GameObject::Create("Hopper");
    object->AddComponent<engine::SpriteRenderer>();
    auto* character = object->AddComponent<TimelineCharacter>();
    character->animationDatas = std::move(odd);
    character->animationDatas2 = std::move(even);
    return character;
  }
  // The names played, and each one's delay after the first.
  static std::vector<std::pair<std::string, float>> Relative(const TimelineCharacter* character) {
    // Subtracting the first entry's time removes the moment at which the test happened to start
    // the loop.
    std::vector<std::pair<std::string, float>> relative;
    for (const auto& [name, at] : character->played)
      relative.emplace_back(name, at - character->played.front().second);
    return relative;
  }
};

TEST_F(LoopCharacterTest, OddLoopsPlayTheFirstTimelineAndEvenLoopsTheSecondWhenThereIsOne) {
  struct Row {
    int loop;
    bool withSecond;
    bool emptySecond;
    std::vector<std::string> names;
  };
  for (const Row& row : {Row{1, true, false, {"hop"}}, Row{2, true, false, {"spin"}},
                         Row{2, false, false, {"hop"}}, Row{2, true, true, {}}}) {
    SCOPED_TRACE(row.loop);
    std::optional<std::vector<AnimationData>> second;
    if (row.withSecond)
      second = row.emptySecond ? std::vector<AnimationData>{} : std::vector<AnimationData>{{"spin", 0}};
    TimelineCharacter* character = Make({{"hop", 0}}, second);
    character->PlayAnimationLoop(row.loop);
    std::vector<std::string> names;
    for (const auto& [name, at] : character->played) names.push_back(name);
    EXPECT_EQ(names, row.names);
  }
}

TEST_F(LoopCharacterTest, WaitsFollowTheEntryTimesDividedByTheAnimationSpeed) {
  struct Row {
    float speed;
    float spacing;
  };
  // Half speed doubles the gaps: 1.2 / 0.5 = 2.4 s. The last entries then fall at 4.8 s, inside
  // the 6 s stepped below.
  for (const Row& row : {Row{1.0f, 1.2f}, Row{0.5f, 2.4f}}) {
    SCOPED_TRACE(row.speed);
    TimelineCharacter* character = Make({{"a", 0}, {"b", 1.2f}, {"c", 2.4f}, {"d", 2.4f}});
    character->SetAnimationSpeed(row.speed);
    character->PlayAnimationLoop(1);
    ASSERT_EQ(character->played.size(), 1u) << "an entry at 0 plays at once";
    Step(600, 0.01);
    const auto relative = Relative(character);
    ASSERT_EQ(relative.size(), 4u);
    // Each wait runs from the frame its previous entry played in, so each gap is right to a frame.
    EXPECT_NEAR(relative[1].second, row.spacing, 0.011f);
    // Measured from the previous entry and not from the start, since the frame errors of
    // successive waits add up.
    EXPECT_NEAR(relative[2].second - relative[1].second, row.spacing, 0.011f);
    EXPECT_EQ(relative[3].first, "d");
    EXPECT_FLOAT_EQ(relative[3].second, relative[2].second) << "same time, same frame, list order";
    EXPECT_FALSE(character->LastAnimationData().has_value()) << "a finished routine leaves no last entry";
  }
}

TEST_F(LoopCharacterTest, ARoutineStoppedEarlyKeepsItsLastEntryForTheNextOnesFirstWait) {
  TimelineCharacter* character = Make({{"a", 0}, {"b", 1.0f}, {"c", 3.0f}});
  character->PlayAnimationLoop(1);
  Step(150, 0.01);  // 1.5 s: "a" and "b" played
  ASSERT_EQ(character->played.size(), 2u);
  // The kept entry is "b" at 1.0, so the first wait is 0 - 1.0, which is negative and means no
  // wait. "b" is then due 1.0 s after this call: not yet at 0.95 s, but played by 1.05 s.
  character->PlayAnimationLoop(1);
  ASSERT_EQ(character->played.size(), 3u) << "the first entry lies before the kept one: it plays at once";
  Step(95, 0.01);
  EXPECT_EQ(character->played.size(), 3u) << "the later entries keep their spacing from the first";
  Step(10, 0.01);
  ASSERT_EQ(character->played.size(), 4u);
  EXPECT_EQ(character->played[3].first, "b");
}

TEST_F(LoopCharacterTest, MuteDimsTheMainSpriteAndTheNameTagIsAddedOnce) {
  TimelineCharacter* character = Make({});
  character->SetMute(true);
  // Only the alpha changes, so a muted character keeps its colours at half opacity.
  EXPECT_EQ(character->spriteRenderer->GetColor(), engine::Color(1, 1, 1, 0.5f));
  character->SetMute(false);
  EXPECT_EQ(character->spriteRenderer->GetColor(), engine::Color(1, 1, 1, 1));
  character->AddNameTag();
  character->AddNameTag();
  // The tag is the object's own name, and a second call must find it there and not add it again.
  EXPECT_EQ(std::count(character->tags.begin(), character->tags.end(), "Hopper"), 1);
}

TEST_F(LoopCharacterTest, StartRollsFighterValuesOnlyForACharacterWithout) {
  TimelineCharacter* fresh = Make({});
  TimelineCharacter* set = Make({});
  auto* given = set->GetGameObject()->AddComponent<MusicBattleCharacter>();
  // 40 lies outside the rolled range of 5 to 9, so a roll that replaced the given values would
  // show.
  given->maxHp = given->hp = 40;
  set->musicBattleCharacter = given;
  // The values are rolled in Start, which runs with the first step, so the given component has to
  // be assigned before it.
  Step();
  ASSERT_NE(fresh->musicBattleCharacter.Get(), nullptr);
  const MusicBattleCharacter& rolled = *fresh->musicBattleCharacter;
  // The values are random, so only their inclusive ranges can be checked, and a new fighter starts
  // at full health.
  EXPECT_TRUE(rolled.maxHp >= 5 && rolled.maxHp <= 9 && rolled.hp == rolled.maxHp);
  EXPECT_TRUE(rolled.attack >= 5 && rolled.attack <= 9);
  EXPECT_TRUE(rolled.defense >= 1 && rolled.defense <= 4);
  EXPECT_TRUE(rolled.speed >= 1 && rolled.speed <= 2);
  EXPECT_EQ(set->musicBattleCharacter->hp, 40);
  // 1 and 0 are the two sides of the limit: a fighter is dead only once no health is left.
  set->musicBattleCharacter->hp = 1;
  EXPECT_FALSE(set->musicBattleCharacter->IsDead());
  set->musicBattleCharacter->hp = 0;
  EXPECT_TRUE(set->musicBattleCharacter->IsDead());
}

}  // namespace
}  // namespace tapline
