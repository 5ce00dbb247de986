// The battle song as a player reaches it: Free Play, the battle song's row, its field, the deck entries
// clicked in every prepare phase, the attack phases played back, and the end popup with its home button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/landscape/select_tap_area_control_mode.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"
#include "game/modes/versus/battle/music_battle_game_ui.h"
#include "game/scenes/battle_scene_content.h"
#include "tests/game/scenes/figure_dance_checks.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr uint32_t kSeed = 2027;

class BattleRoadTest : public MenuTapTest {
 protected:
  BattleRoadTest() {
    world_->Service<engine::Renderer>();
    engine::AudioClip::RegisterResourceLoader();
    engine::Screen::SetResolution(360, 640);
  }

  // With `byScript_`, every press is a mouse click replayed by an input script, as a recorded run gives
  // them; otherwise a finger's tap.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    return byScript_ ? ScriptClick(widget) : Tap(widget);
  }
  ::testing::AssertionResult Press(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    if (!widget) return ::testing::AssertionFailure() << "no active " << name;
    return Press(widget);
  }

  // Free play (or, `wide`, the landscape list) scrolled to the battle song's row, its play button tapped
  // (in the landscape list, then the chooser's), the field's first loop begun.
  MusicBattleGameController* EnterBattle(bool wide = false) {
    FreePlayController* freePlay = nullptr;
    if (byScript_) {
      freePlay = ClickIntoFreePlay();
    } else if (wide) {
      TapIntoModeSelect();
      if (::testing::Test::HasFatalFailure() || !Tap("BtnLandscape")) return nullptr;
      Step(2);
      StepUntilOverlayGone();
      engine::GameObject* screen = engine::GameObject::Find("FreePlayLandscape");
      freePlay = screen ? screen->GetComponent<FreePlayController>() : nullptr;
    } else {
      freePlay = TapIntoFreePlay();
    }
    if (!freePlay) return nullptr;
    ListSongController& list = *freePlay->listSongController;
    SongUI* row = byScript_ ? ScrollToRowByScript(list, kBattleSongId) : nullptr;
    for (int index = 0; index < list.scroller->NumberOfCells() && !row && !byScript_; ++index) {
      list.scroller->JumpToDataIndex(index);
      Step(2);
      if (auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(index));
          cell && cell->songID == kBattleSongId)
        row = cell;
    }
    if (!row) {
      ADD_FAILURE() << "the battle song is listed";
      return nullptr;
    }
    engine::Random::InitState(kSeed);
    if (!Press(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject())) {
      ADD_FAILURE() << "its play button";
      return nullptr;
    }
    if (wide) {
      Step();
      const SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
      if (!chooser || !Tap(chooser->container->GetTransform()->Find("Box/BtnPlay")->GetGameObject())) {
        ADD_FAILURE() << "the chooser's play button";
        return nullptr;
      }
    }
    const std::string scene =
        wide ? SceneController::SCENE_GAME_CONTAINER_LANDSCAPE : SceneController::SCENE_GAME_CONTAINER;
    if (StepUntilScene(scene, 240) <= 0) return nullptr;
    MusicBattleGameController* battle = nullptr;
    StepUntil(
        [&] {
          battle = MusicBattleGameController::instance.Get();
          return battle && battle->battleMusicLoopController.Get() &&
                 battle->battleMusicLoopController->loopIndex() >= 1;
        },
        5);
    StepUntilOverlayGone();
    return battle;
  }

  // Clicks the offered entries while a slot is free, as a player picks the deck, up to `most` of them.
  int ClickOfferedEntries(MusicBattleGameController& battle, int most = 3) {
    int clicked = 0;
    for (const auto& entry : battle.listCharacterDeckUI) {
      if (clicked == most) break;
      if (entry->isUsed || !entry->character.Get() || !battle.currentSlotSelected.Get()) continue;
      EXPECT_TRUE(Press(entry->GetGameObject()));
      EXPECT_TRUE(entry->isUsed) << "a click on an offered entry places it";
      ++clicked;
    }
    return clicked;
  }

  // Plays the battle to its end, clicking the deck in every prepare phase; captures the frames the road
  // shows under `shape` on the way. The number of loops it took.
  int PlayToTheEnd(MusicBattleGameController& battle, const std::string& shape) {
    const MusicBattleController& clock = *battle.battleMusicLoopController;
    bool preparedShown = false, hitShown = false;
    int lastPrepared = 0;
    for (int frame = 0; frame < 60 * 120 && battle.gameState != BattleState::GAME_OVER; ++frame) {
      if (battle.gameState == BattleState::PREPARING && clock.loopIndex() != lastPrepared &&
          clock.loopTime > 1) {
        lastPrepared = clock.loopIndex();
        // The first prepare phase is shown with one entry used and the others still offered.
        const int clicked = ClickOfferedEntries(battle, preparedShown ? 3 : 1);
        if (!preparedShown && clicked > 0) {
          preparedShown = true;
          Step(20);
          Capture(shape, "prepare");
          ClickOfferedEntries(battle);
        }
      }
      if (!hitShown && battle.gameState == BattleState::ATTACKING)
        for (const auto& slot : battle.listEnemyCharacterSlots)
          if (slot->damageReceivedText->GetGameObject()->ActiveSelf() && slot->character.Get()) {
            hitShown = true;
            // The text drawn anew, the slider on its way down.
            Step(3);
            Capture(shape, "hit");
            break;
          }
      Step();
    }
    EXPECT_TRUE(preparedShown);
    EXPECT_TRUE(hitShown);
    return clock.loopIndex();
  }

  void Capture(const std::string& shape, const std::string& what) {
    engine::testing::CaptureFrame(*world_, "battle", what + "_" + shape);
    if (engine::GameObject* canvas = engine::FindObjectByName("BattleCanvas", false))
      for (const std::string& problem : engine::testing::LabelProblems(*canvas))
        ADD_FAILURE() << what << ": " << problem;
  }

  // The sources the battle clock gave the slots, none of which may play once the battle is over.
  static void ExpectNoSlotPlays(const MusicBattleGameController& battle) {
    for (const auto& side : {battle.listPlayerCharacterSlots, battle.listEnemyCharacterSlots})
      for (const auto& slot : side) EXPECT_FALSE(slot->audioSource->IsPlaying()) << "no slot plays";
  }

  static bool Playing(const engine::AudioClip* clip) {
    for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
      if (source->IsPlaying() && source->Clip().Get() == clip) return true;
    return false;
  }

  // The player's fighters as the stage ships them, but with one hit point and no bite, until the test ends.
  void WeakenPlayerRoster() {
    for (const char* name : kPlayerFighters) {
      const engine::GameObject* fighter = engine::Templates::Load(BattleFighterPath(name));
      ASSERT_NE(fighter, nullptr) << name;
      MusicBattleCharacter* values = fighter->GetComponent<LoopCharacter>()->musicBattleCharacter.Get();
      values->maxHp = values->hp = 1;
      values->attack = values->defense = 1;
    }
    weakened_ = true;
  }
  ~BattleRoadTest() override {
    if (weakened_)
      for (const char* name : kPlayerFighters) engine::Templates::Release(BattleFighterPath(name));
  }

  static constexpr const char* kPlayerFighters[] = {"Pip", "Grum", "Harpa", "Lali", "Klak", "Dubbo"};
  bool byScript_ = false;
  bool weakened_ = false;
};

TEST_F(BattleRoadTest, ClickingTheDeckEveryPrepareWinsTheSeededBattleAndHomeLeadsToTheModeSelect) {
  MusicBattleGameController* battle = EnterBattle();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->listPlayerCharacterSlots.size(), 3u);
  EXPECT_EQ(battle->listCharacterDeckUI.size(), 3u);
  const int loops = PlayToTheEnd(*battle, "9x16");
  ASSERT_EQ(battle->gameState, BattleState::GAME_OVER);
  MusicBattleGameUI& ui = *battle->gameUI;
  EXPECT_TRUE(ui.winPopup->ActiveSelf()) << "the shipped rosters win";
  EXPECT_FALSE(ui.losePopup->ActiveSelf());
  EXPECT_EQ(loops, 8) << "the seeded battle's end";
  EXPECT_TRUE(Playing(ui.soundWin.Get())) << "the win sound";
  Step(10);
  Capture("9x16", "win");
  ExpectOnScreen(ui.winPopup.Get());

  Step(600);
  EXPECT_EQ(battle->battleMusicLoopController->loopIndex(), loops) << "the clock stands still";
  ExpectNoSlotPlays(*battle);
  ASSERT_TRUE(Tap(ui.gameOverPopup->GetTransform()->Find("Box/BtnHome")->GetGameObject()));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

TEST_F(BattleRoadTest, AWeakRosterEndsOnTheLosePopup) {
  WeakenPlayerRoster();
  MusicBattleGameController* battle = EnterBattle();
  ASSERT_NE(battle, nullptr);
  PlayToTheEnd(*battle, "weak_9x16");
  ASSERT_EQ(battle->gameState, BattleState::GAME_OVER);
  MusicBattleGameUI& ui = *battle->gameUI;
  EXPECT_TRUE(ui.losePopup->ActiveSelf());
  EXPECT_FALSE(ui.winPopup->ActiveSelf());
  EXPECT_TRUE(Playing(ui.soundLose.Get())) << "the lose sound";
  Step(10);
  Capture("9x16", "lose");
}

TEST_F(BattleRoadTest, TheLandscapeListOpensTheWideFieldWhichPlaysToTheSameEnd) {
  MusicBattleGameController* battle = EnterBattle(true);
  ASSERT_NE(battle, nullptr);
  EXPECT_GT(engine::Screen::Width(), engine::Screen::Height()) << "the window turns to 16:9";
  const int loops = PlayToTheEnd(*battle, "16x9");
  ASSERT_EQ(battle->gameState, BattleState::GAME_OVER);
  EXPECT_TRUE(battle->gameUI->winPopup->ActiveSelf());
  EXPECT_EQ(loops, 8) << "the same seed, the same battle";
  Step(10);
  Capture("16x9", "win");
  ExpectOnScreen(battle->gameUI->winPopup.Get());
}

// The same road from Home with every press a scripted mouse click: the seeded battle's win after the same
// loops, its sound, the field silent and the clock standing still, and the home button to the mode select.
TEST_F(BattleRoadTest, AnInputScriptClickingTheDeckFromHomeWinsTheSeededBattle) {
  byScript_ = true;
  MusicBattleGameController* battle = EnterBattle();
  ASSERT_NE(battle, nullptr);
  const int loops = PlayToTheEnd(*battle, "script_9x16");
  ASSERT_EQ(battle->gameState, BattleState::GAME_OVER);
  MusicBattleGameUI& ui = *battle->gameUI;
  EXPECT_TRUE(ui.winPopup->ActiveSelf());
  EXPECT_EQ(loops, 8) << "the seeded battle's end";
  EXPECT_TRUE(Playing(ui.soundWin.Get())) << "the win sound";
  Step(600);
  EXPECT_EQ(battle->battleMusicLoopController->loopIndex(), loops) << "the clock stands still";
  ExpectNoSlotPlays(*battle);
  ASSERT_TRUE(Press(ui.gameOverPopup->GetTransform()->Find("Box/BtnHome")->GetGameObject()));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

TEST_F(BattleRoadTest, AnInputScriptWithAWeakRosterEndsOnTheLosePopup) {
  byScript_ = true;
  WeakenPlayerRoster();
  MusicBattleGameController* battle = EnterBattle();
  ASSERT_NE(battle, nullptr);
  PlayToTheEnd(*battle, "script_weak_9x16");
  ASSERT_EQ(battle->gameState, BattleState::GAME_OVER);
  EXPECT_TRUE(battle->gameUI->losePopup->ActiveSelf());
  EXPECT_FALSE(battle->gameUI->winPopup->ActiveSelf());
  EXPECT_TRUE(Playing(battle->gameUI->soundLose.Get())) << "the lose sound";
  ExpectNoSlotPlays(*battle);
}

// A fighter clicked in during the first prepare phase sways through the attack loop that follows, hits and
// all, without leaving its slot.
TEST_F(BattleRoadTest, APlacedFighterDancesThroughTheNextLoop) {
  MusicBattleGameController* battle = EnterBattle();
  ASSERT_NE(battle, nullptr);
  Step(60);
  ASSERT_GT(ClickOfferedEntries(*battle, 1), 0);
  const MusicBattleController& clock = *battle->battleMusicLoopController;
  for (int i = 0; i < 6 * 60 && clock.loopIndex() == 1; ++i) Step();
  ASSERT_EQ(clock.loopIndex(), 2);
  FigureMotion motion;
  while (clock.loopIndex() == 2) {
    const LoopCharacter* fighter = battle->listPlayerCharacterSlots[0]->character.Get();
    ASSERT_NE(fighter, nullptr) << "the fighter stands through the loop";
    ASSERT_TRUE(motion.Watch(*fighter));
    Step();
  }
  EXPECT_LT(motion.leftTurn, -6);
  EXPECT_GT(motion.rightTurn, 6);
  EXPECT_FALSE(motion.placeMoved);
}

}  // namespace
}  // namespace tapline::testing
