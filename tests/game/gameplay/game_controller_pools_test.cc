// Sizing the object pools from the chart before the song.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/player_prefs.h"
#include "game/chart/note_mapping_data.h"
#include "game/gameplay/notes/touch_effect.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Each test changes prefs, prefabs or the stage first and then calls WarmUp, because the pools are
// sized when the song loads. Setup made after that call would come too late to count.
class PoolWarmUpTest : public GameplayTest {
 protected:
  PoolWarmUpTest() {
    engine::GameObject* effect = engine::GameObject::Create("Spark");
    auto* touch = effect->AddComponent<TouchEffect>();
    touch->id = "spark";
    touch->time = 0.05f;
    effect->SetActive(false);
    controller_->touchEffectPrefab = effect;
  }

  // A pool that was never made counts as 0, the same as an empty one, so a missing pool fails a
  // check instead of crashing it.
  size_t FreeCopies(const std::unique_ptr<GameObjectPool>& pool) const {
    return pool ? pool->FreeList().size() : 0;
  }
  // The song's load sizes the pools; they fill over the next frames.
  void WarmUp() {
    // Three short notes within one travel, then one alone; none held.
    StartSong(SectionChart({{1.5f, 0}, {1.6f, 1}, {1.7f, 2}, {1.9f, 3, 0, false}}), 8);
    // The pools fill over several frames, so counting right after StartSong could find short free
    // lists.
    Step(10);
  }
};

TEST_F(PoolWarmUpTest, PoolsHoldTheChartsMostOverlappingNotesPlusOneAndNeverFewerThanTwo) {
  WarmUp();
  EXPECT_EQ(FreeCopies(controller_->boxSquarePool), 5u) << "four notes within one travel, plus one";
  EXPECT_EQ(FreeCopies(controller_->boxSquareLongPool), 2u) << "no long notes: still two";
  // This must stop the test before the operator[] below, which would add an empty entry for a
  // missing id.
  ASSERT_EQ(controller_->touchEffectPoolHash.count("spark"), 1u);
  // Effects and texts keep the copy their pool is made with: a short free list gets the whole count more.
  EXPECT_EQ(FreeCopies(controller_->touchEffectPoolHash["spark"]), 1u + 2u) << "effects never overlap";
  ASSERT_EQ(controller_->textScoreBonusEffectPoolHash.size(), 1u);
  // The copy made with the pool comes on top of the chart's count: 1 + (4 overlapping + 1) = 6.
  EXPECT_EQ(FreeCopies(controller_->textScoreBonusEffectPoolHash.begin()->second), 1u + 5u);
  EXPECT_TRUE(controller_->specialBoxPoolHash.empty()) << "no mapping: no tagged pools";
  for (const engine::Ref<engine::GameObject>& copy : controller_->boxSquarePool->FreeList())
    EXPECT_EQ(copy->GetTransform()->Parent(), controller_->boxsContainer->GetTransform());
}

TEST_F(PoolWarmUpTest, SplashesOffMakeNoTouchEffects) {
  engine::PlayerPrefs::SetInt("is_show_note_splash", 0);
  WarmUp();
  EXPECT_TRUE(controller_->touchEffectPoolHash.empty());
  EXPECT_EQ(FreeCopies(controller_->boxSquarePool), 5u);
}

TEST_F(PoolWarmUpTest, MappedTagsGetTheirOwnPoolsPerForm) {
  NoteMappingData mapping;
  NoteMappingPrefab bomb;
  bomb.id = NoteMappingData::ID_FOR_ALL_NOTE;
  bomb.tag = "bomb";
  bomb.isShortNoteOnly = true;
  bomb.shortNotePrefab = controller_->boxSquarePrefab;
  bomb.longNotePrefab = controller_->boxSquareLongPrefab;
  // Copied from bomb before the changes, so it differs only in its tag and side.
  NoteMappingPrefab opponentOnly = bomb;
  opponentOnly.tag = "ghost";
  opponentOnly.noteType = 1;
  // Same tag as bomb but with the long form allowed: it would bring a "bomb-long" pool if later
  // entries could widen the first.
  NoteMappingPrefab laterBomb = bomb;
  laterBomb.isShortNoteOnly = false;
  mapping.listNotePrefab = {bomb, opponentOnly, laterBomb};
  map_->noteMappingData = &mapping;
  WarmUp();
  EXPECT_EQ(FreeCopies(controller_->specialBoxPoolHash["bomb"]), 2u);
  EXPECT_EQ(controller_->specialBoxPoolHash.count("bomb-long"), 0u) << "the first entry is short-only";
  EXPECT_EQ(controller_->specialBoxPoolHash.count("ghost"), 0u) << "no entry for the player's side";
  // The mapping is a local of this test, and the stage outlives the test body, so the pointer is
  // cleared before it dangles. An ASSERT added above would skip this line.
  map_->noteMappingData = nullptr;
}

// The pool is found by the effect's id and not by its object: the first call makes it with one
// copy, and the second, for another object with the same id, returns the same pointer.
TEST_F(PoolWarmUpTest, JudgementTextsWithOneIdShareAPoolAndFirstUseMakesOneCopy) {
  engine::GameObject* first = engine::GameObject::Create("TextA");
  first->AddComponent<TextScoreBonusEffect>()->id = "stars";
  engine::GameObject* second = engine::GameObject::Create("TextB");
  auto* secondText = second->AddComponent<TextScoreBonusEffect>();
  secondText->id = "stars";
  GameObjectPool* pool =
      controller_->GetTextScoreBonusEffectPool(first->GetComponent<TextScoreBonusEffect>());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->FreeList().size(), 1u);
  EXPECT_EQ(controller_->GetTextScoreBonusEffectPool(secondText), pool);
  EXPECT_EQ(pool->FreeList().front()->GetTransform()->Parent(), map_->GetTransform()) << "under the stage";
}

}  // namespace
}  // namespace tapline::testing
