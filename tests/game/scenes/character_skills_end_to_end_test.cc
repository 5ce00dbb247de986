// From Home with character skills on and Mira in use, a keyboard play of the first free-play song shows her
// two active skills in the skill row; a tap on the auto-play button plays the notes by themselves until its
// five seconds run out, and the won song pays its coins times her coin skill. A miss, at a star chance of
// 100 %, drops a lucky star that its lane's key catches on the line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/gameplay/lucky/derod_eded_item.h"
#include "game/gameplay/lucky/lucky_item_controller.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/skills_play_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class CharacterSkillsEndToEndTest : public SkillsPlayTest<SceneSwitchTest> {
 protected:
  CharacterSkillsEndToEndTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
  }
  ~CharacterSkillsEndToEndTest() override { engine::Input::Reset(); }

  // One frame; with `keys`, each player note near the line gets its lane key once.
  void PlayFrame(GameController& game, bool keys) {
    engine::InputState& input = engine::Input::State();
    for (engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
    if (keys) {
      const float line = game.perfectArea->Position().y;
      for (BoxBase* note : tapline::testing::PlayerNotes(game)) {
        if (note->isTouched) continue;
        const float away = note->GetTransform()->Position().y - line;
        if (away < 0.25f && away > -0.25f && pressed_.insert(note).second)
          input.PushKeyDown(kLaneKeys[note->lane]);
      }
    }
    Step(1, kPlayFrame);
  }

  ConfigOverride<int> coins_{GameConfig::IS_COIN_SYSTEM_ENABLED, 1};
  std::set<const BoxBase*> pressed_;
};

TEST_F(CharacterSkillsEndToEndTest, TheRowPlaysAutoPlayForItsSecondsAndTheCoinSkillMultipliesTheCoins) {
  GameController* game = EnterSongWithMira(0, kPlayFrame);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  SkillContainerController* row = game->skillContainer.Get();
  ASSERT_NE(row, nullptr);
  std::vector<SkillItemController*> buttons =
      row->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  ASSERT_EQ(buttons.size(), 2u) << "auto play and healing; the coin skill has no button";
  EXPECT_NE(dynamic_cast<AutoPlaySkill*>(buttons[0]->Skill()), nullptr);
  EXPECT_NE(dynamic_cast<HealingSkill*>(buttons[1]->Skill()), nullptr);

  // The keyboard plays until the player's notes come.
  for (int frame = 0; frame < 1800 && game->isPlaying() && game->perfectCount < 3; ++frame)
    PlayFrame(*game, true);
  ASSERT_GE(game->perfectCount, 3);

  ASSERT_TRUE(engine::testing::Tap(*world_, buttons[0]->GetGameObject(), kPlayFrame));
  EXPECT_TRUE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
  EXPECT_EQ(game->gameUI->textInfo->Text().rfind("<color=#00ff00>AUTO PLAY</color>\n", 0), 0u);
  const int perfectBefore = game->perfectCount;
  const int missBefore = game->missCount;
  int frames = 0;
  for (; AutoPlaySkill::TRIGGERED_AUTO_PLAY && frames < 400; ++frames) PlayFrame(*game, false);
  EXPECT_NEAR(frames * kPlayFrame, 5, 0.15) << "auto play for the skill's five seconds";
  EXPECT_GT(game->perfectCount, perfectBefore) << "the notes hit themselves";
  EXPECT_EQ(game->missCount, missBefore);
  EXPECT_EQ(game->gameUI->textInfo->Text().find("AUTO PLAY"), std::string::npos);
  EXPECT_TRUE(buttons[0]->isTriggered) << "refilling";

  // The rest from the keyboard, to the win; play, not the picture, is what it looks at.
  const int coinsBefore = PlayerDataStore::GetCoins();
  world_->Service<engine::Renderer>().SetEnabled(false);
  KeyboardPlayer player(
      *game, [this] { Step(); }, 1.0 / 60.0);
  player.Play(60 * 240);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  const DataTransaction* record = DataTransaction::Instance();
  EXPECT_EQ(record->gameResult, GameResultType::WIN);
  EXPECT_EQ(record->xCoinTimes, 2);
  EXPECT_GT(record->coinBonus, 0);
  EXPECT_EQ(record->coinBonus % 2, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins() - coinsBefore, record->coinBonus);
}

TEST_F(CharacterSkillsEndToEndTest,
       AMissDropsAStarThatItsLaneKeyCatchesOnTheLineAndItsRateBoostsTheScoreWhileItShines) {
  GameController* game = EnterSongWithMira(0, kPlayFrame);
  ASSERT_NE(game, nullptr);
  LuckyItemManager* lucky = LuckyItemManager::ins.Get();
  ASSERT_NE(lucky, nullptr);
  auto* stars =
      dynamic_cast<DerodEdedItemController*>(lucky->GetListLuckyItemsByType(LuckyItemType::DerodEded));
  ASSERT_NE(stars, nullptr);
  stars->probability_hp1 = stars->probability_hp2 = stars->probability_hp3 = 100;

  // The keyboard plays until the player's notes come, then lets one pass: its damage drops a star.
  for (int frame = 0; frame < 1800 && game->isPlaying() && game->perfectCount < 3; ++frame)
    PlayFrame(*game, true);
  const auto falling = [&]() -> DerodEdedItem* {
    for (const engine::Ref<LuckyItem>& item : stars->AllLuckyItems())
      if (auto* star = dynamic_cast<DerodEdedItem*>(item.Get());
          star && star->IsStarted() && !star->IsActivating())
        return star;
    return nullptr;
  };
  for (int frame = 0; frame < 600 && game->isPlaying() && !falling(); ++frame) PlayFrame(*game, false);
  DerodEdedItem* star = falling();
  ASSERT_NE(star, nullptr) << "a miss at a 100 % chance drops a star";

  // Its lane's key, pressed as it crosses the line, catches it.
  const float line = game->perfectArea->Position().y;
  engine::InputState& input = engine::Input::State();
  for (int frame = 0; frame < 600 && game->isPlaying() && !star->IsActivating(); ++frame) {
    for (engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
    const float away = star->GetTransform()->Position().y - line;
    if (away < 0.3f && away > -0.3f) input.PushKeyDown(kLaneKeys[star->currentLane]);
    Step(1, kPlayFrame);
  }
  ASSERT_TRUE(star->IsActivating()) << "caught on the line";
  const float boost = lucky->GetScoreBoost();
  EXPECT_FLOAT_EQ(boost, 1 + star->ScoreBoostRate());
  ASSERT_GT(boost, 1);

  // The points of the hits made meanwhile are multiplied by it (the multiplication itself: HeldPlay).
  const int perfects = game->perfectCount;
  for (int frame = 0; frame < 900 && game->isPlaying() && game->perfectCount == perfects; ++frame)
    PlayFrame(*game, true);
  EXPECT_GT(game->perfectCount, perfects);
  EXPECT_TRUE(star->IsActivating()) << "a PERFECT while it shines";
}

}  // namespace
}  // namespace tapline::testing
