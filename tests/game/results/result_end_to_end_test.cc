// From Home through a built-in song, played note by note on time, to the result scene and on from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "engine/ui/button.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/box_base.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/results/vantor_week_clear.h"
#include "game/scenes/game_scene.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Runs real scenes from Home onward. A test starts a song, plays or loses it, and then works on
// the result scene; Panel looks the panel up afresh because each result scene brings its own.
class ResultEndToEnd : public SceneSwitchTest {
 protected:
  ResultEndToEnd() {
    // Preferences and boost state outlive a single test, so both are cleared here to keep earlier
    // unlocks, scores and boosts from changing this run.
    engine::PlayerPrefs::DeleteAll();
    BoostItemState::ResetAll();
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    engine::Screen::SetResolution(135, 240);
    engine::AudioClip::RegisterResourceLoader();  // as the app does: the result music is files
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  ~ResultEndToEnd() override { BoostItemState::ResetAll(); }

  // Presses each of the player's notes in the frame it reaches the perfect line and holds long notes to
  // their end, until the result scene opens; false when it never does.
  bool PlayPerfectlyToTheResult() {
    // The bound is 12,000 frames, 200 s at 60 a second, so a song that never ends gives a failed
    // test and not a hang.
    for (int frame = 0; frame < 60 * 200; ++frame) {
      Step();
      if (Active() == SceneController::SCENE_GAME_RESULT()) return true;
      // Read again in each frame: there is no controller until the game scene is up, and a kept
      // pointer could outlast its scene.
      GameController* game = GameController::THIS.Get();
      if (!game) continue;
      for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()}) {
        if (!pool) continue;
        for (const auto& object : pool->InUseList()) {
          // An entry in the in-use list may be null or inactive; both leave note null and are
          // skipped below.
          BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
          if (!note || note->isOpponent) continue;
          // The touch point is the middle of the note's lane, and the same point serves for
          // finding, pressing and holding.
          const engine::Vector3 column(GameSceneLayout::kLaneX[static_cast<size_t>(note->lane)], 0, 0);
          // Notes travel downward, so this first holds in the frame where the note reaches or
          // passes the line. isTouched keeps it from being pressed again.
          if (!note->isTouched && note->boxPosition.y <= GameSceneLayout::kPerfectY) {
            // The press goes to the game's own first candidate, which need not be this note. With
            // no candidate the note stays untouched and is tried again in the next frame.
            const std::vector<BoxBase*> candidates = game->FindTouchableNotes(column, false, false);
            if (!candidates.empty())
              game->TouchBoxAtLine(candidates.front(), 0, column, engine::Vector2(column.x, -1));
          } else if (note->canTouchLong && !note->IsTouchEnd()) {
            // The hold is repeated frame by frame until IsTouchEnd. A long note pressed in this
            // pass gets its first hold in the next one, since the two branches exclude each other.
            game->HoldLongNote(note, 0, column);
          }
        }
      }
    }
    return false;
  }
  // ASSERT macros need a void function, and a failure leaves just this helper, so the calling test
  // still runs its own checks.
  void StartSong(int index) {
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::FreePlay);
    level->GoToLevel(index);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  }
  VantorGameResult* Panel() { return engine::FindObjectOfType<VantorGameResult>(); }
  void Click(const engine::Ref<GameObject>& button) {
    // The tap goes through the screen, so the loading overlay has to be gone before the button can
    // receive it.
    StepUntilOverlayGone();
    ASSERT_TRUE(engine::testing::Tap(*world_, button.Get()));
  }
};

TEST_F(ResultEndToEnd, APerfectPlayEndsOnVictoryWithThePerfectGroupItsMusicAndFlyingCoins) {
  StartSong(0);
  const std::string song = LevelController::ins->GetCurrentSong()->id;
  ASSERT_TRUE(PlayPerfectlyToTheResult());
  const DataTransaction& record = *DataTransaction::Instance();
  EXPECT_TRUE(record.IsWin());
  EXPECT_FLOAT_EQ(record.matchRecorder->accuracy, 100);
  Step(2);
  VantorGameResult* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Another 1.5 s lets the running accuracy number reach its end and the coins set off.
  Step(90);
  EXPECT_EQ(panel->gameResultText->Text(), "<color=#FBEF73>VICTORY</color>");
  EXPECT_EQ(panel->accuracyNumberRunning->text->Text(), "COMPLETE\n100%");
  EXPECT_TRUE(panel->groupPerfect->ActiveInHierarchy());
  // Without this check two unset clips would compare equal on the next line and pass.
  ASSERT_NE(AudioManager2::Instance()->rememberedBGMClip.Get(), nullptr);
  EXPECT_EQ(AudioManager2::Instance()->rememberedBGMClip.Get(), panel->bgmPerfect.Get());
  EXPECT_GT(record.coinBonus, 0);
  // A coin may have landed or still be in the air by now, so the free and in-use lists are added
  // together.
  const GameObjectPool& coins = panel->coinAnimationController->CoinPool();
  EXPECT_GT(coins.FreeList().size() + coins.InUseList().size(), 0u) << "coins flew to the counter";

  // Replay: the held game scene comes in with the same song.
  Click(panel->btnReplay);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, song);
}

TEST_F(ResultEndToEnd, NextAndHomeLeadOnFromTheResult) {
  StartSong(0);
  ASSERT_TRUE(PlayPerfectlyToTheResult());
  Step(3);
  // Taken before the click, because Next changes the current song.
  const std::string first = LevelController::ins->GetCurrentSong()->id;
  Click(Panel()->btnNext);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_NE(LevelController::ins->GetCurrentSong()->id, first) << "the next song";

  ASSERT_TRUE(PlayPerfectlyToTheResult());
  Step(3);
  Click(Panel()->btnHome);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

TEST_F(ResultEndToEnd, AStoryWeeksLastSongLeadsThroughNextToTheWeekClearThatUnlocksTheNextWeek) {
  LevelController* level = LevelController::ins.Get();
  level->SetGameMode(GameMode::StoryMode);
  // The first week after the tutorial (which plays its own lessons) that another week follows, played
  // from its last song.
  int week = -1;
  // A usable week needs a successor that has songs and is still locked. The test for empty songs
  // must come before front(); if no week fits, week stays -1 and the assertion below stops the
  // test before it is used as a week number.
  for (const WeekInfo& info : level->weeksInfo) {
    const int next = LevelController::GetNextWeekCanUnlock(info.week);
    const std::vector<SongPtr> songs = level->GetWeekSong(info.week);
    if (next >= 0 && !songs.empty() && songs.front()->id != "tutorial" && !level->GetWeekSong(next).empty() &&
        !level->IsWeekUnlocked(GameMode::StoryMode, next)) {
      week = info.week;
      break;
    }
  }
  ASSERT_GE(week, 0) << "the built-in catalogue has a week with a locked successor";
  const std::string nextWeekId = level->GetWeekIdByWeek(LevelController::GetNextWeekCanUnlock(week));
  // The week is set before GoToLevel, which here takes a song id and not an index. Starting at the
  // last song means one play is enough to clear the week.
  level->currentWeek = week;
  level->GoToLevel(level->GetWeekSong(week).back()->id);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  ASSERT_TRUE(PlayPerfectlyToTheResult());
  Step(3);
  ASSERT_TRUE(level->IsClearWeek());
  Click(Panel()->btnNext);
  Step(60 * 3);
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  EXPECT_TRUE(scene->gWeekClear->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("WeekUnlock-" + nextWeekId + "-StoryMode", 0), 1);
  // The map then shows the cleared week first and opens the next one's lock.
  Step(60 * 3);
  // Three more seconds have passed since the panel came up, which gives the map time to appear and
  // the lock to finish its animation.
  const WeekProgressionUI* map = scene->gWeekClear->GetComponent<VantorWeekClear>()->weekProgressionUI.Get();
  ASSERT_TRUE(map && map->GetGameObject()->ActiveInHierarchy());
  ASSERT_FALSE(map->weekItems.empty());
  EXPECT_EQ(map->weekItems.front()->week, week);
  const WeekProgressionItem* next = map->FindCell(LevelController::GetNextWeekCanUnlock(week));
  ASSERT_NE(next, nullptr);
  // The lock opens by fading out, so its alpha is checked and not whether the object is active.
  EXPECT_NEAR(next->lockIcon->GetColor().a, 0, 0.01f);
}

// A song left unplayed is lost; past the revival offer the result's Replay offers a boost, and closing the
// offer lets the held game scene in.
TEST_F(ResultEndToEnd, ALostPlaysReplayShowsABoostOfferWhoseCloseLetsTheGameIn) {
  StartSong(0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  GameUI* ui = game->gameUI.Get();
  // Up to 7,200 frames, 120 s, without touching a note; the assertion after the loop tells a real
  // game over from a run-out wait.
  for (int i = 0; i < 60 * 120 && !ui->gGameOver->ActiveSelf(); ++i) Step();
  ASSERT_TRUE(ui->gGameOver->ActiveSelf());
  GameOverController* over = ui->gGameOver->GetComponent<GameOverController>();
  // Waits at most 3 s for the button to grow past a scale of 0.59, then calls its handler directly
  // instead of tapping.
  for (int i = 0; i < 60 * 3 && over->btnNext->LocalScale().x <= 0.59f; ++i) Step();
  over->OnClickNextBtn();
  // The replay screen does not have to come up; when it does, it must be skipped to get on to the
  // result.
  if (ui->gReplayScreen->ActiveSelf()) ui->gReplayScreen->GetComponent<ReplayGame>()->Skip();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 10), 0);
  EXPECT_FALSE(DataTransaction::Instance()->IsWin());
  Step(3);
  Click(Panel()->btnReplay);
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  engine::GameObject* popup = nullptr;
  // Which boost is offered is not fixed, so any of the three popups will do; the search gives up
  // after 120 frames.
  for (int i = 0; i < 120 && !popup; ++i) {
    Step();
    for (const auto& offer : {scene->itemBoostUseAutoPopup, scene->itemGhostTappingBoostUseAutoPopup,
                              scene->itemDerodEdedBoostUseAutoPopup})
      if (offer->ActiveSelf()) popup = offer.Get();
  }
  ASSERT_NE(popup, nullptr) << "a boost is offered";
  // Half a second without a scene change shows that the load is being held.
  Step(30);
  EXPECT_EQ(Active(), SceneController::SCENE_GAME_RESULT()) << "the game scene waits behind the offer";
  for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>())
    if (button->GetGameObject()->Name() == "BtnSkip") {
      ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
    }
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
}

}  // namespace
}  // namespace tapline::testing
