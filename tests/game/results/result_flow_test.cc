// The ways on from the song result scene: next song, week clear, replay with its boost offer, home.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/results/game_result_scene_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/results/result_scene_fixture.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Begins with a won record and the result scene not yet opened. Tests set the mode, song and
// outcome first and then call OpenResult, so that the scene comes up on those values.
class ResultFlow : public ResultSceneTest {
 protected:
  ResultFlow() { Outcome(GameResultType::WIN); }

  // Only the result varies; the perfect count and rating stay the same even for a loss. The new
  // recorder keeps match data from an earlier row out of the next.
  void Outcome(GameResultType result) {
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = result;
    record->perfectCount = 10;
    record->ratingFC = "SFC";
    record->matchRecorder = std::make_shared<MatchRecorder>();
  }
  void OpenResult() {
    Open(SceneController::SCENE_GAME_RESULT());
    Step(2);
  }
  // The boost popups on show.
  std::set<std::string> Popups() {
    // A set of names lets a test check both how many popups are up and which one.
    std::set<std::string> shown;
    for (const auto& popup :
         {Controller()->itemBoostUseAutoPopup, Controller()->itemGhostTappingBoostUseAutoPopup,
          Controller()->itemDerodEdedBoostUseAutoPopup})
      if (Shown(popup)) shown.insert(popup->Name());
    return shown;
  }
  void ClickIn(const engine::Ref<GameObject>& popup, const char* button) {
    engine::Button* found = nullptr;
    for (engine::Button* candidate : popup->GetComponentsInChildren<engine::Button>(true))
      if (candidate->GetGameObject()->Name() == button) found = candidate;
    ASSERT_NE(found, nullptr) << button;
    // Invoked directly, so neither the button's place on screen nor an overlay above it matters.
    found->onClick.Invoke();
  }
};

TEST_F(ResultFlow, NextEntersTheNextSongsGameScene) {
  OpenResult();
  Controller()->OnBtnNextClick();
  // The current song moves on within the click itself, before the game scene has loaded.
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-b");
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
}

TEST_F(ResultFlow, NextAfterAStoryWeeksLastSongShowsTheWeekClearPanel) {
  level_->gameMode = GameMode::StoryMode;
  // Index 1 is w1-b, the last song of week 1, so Next has no song left in the week and brings up
  // the panel.
  level_->currentSongId = 1;
  level_->currentWeek = 1;
  OpenResult();
  Controller()->OnBtnNextClick();
  Step();
  EXPECT_TRUE(Shown(Controller()->gWeekClear));
  EXPECT_FALSE(Shown(Controller()->gGameResult));
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-b") << "no song is entered yet";
}

TEST_F(ResultFlow, NextInAStoryModeStoresTheSongUnlockedForFreePlayAndContinuesTheWeek) {
  level_->gameMode = GameMode::StoryMode;
  level_->currentWeek = 1;
  level_->weekScore = 700;
  OpenResult();
  Controller()->OnBtnNextClick();
  // The song checked is the next one, at index 1, and it is unlocked for free play although the
  // mode being played is the story.
  EXPECT_TRUE(PlayerDataStore::IsSongUnlocked(GameMode::FreePlay, level_->listSong[1]->id,
                                              level_->listSong[1]->unlockType));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_EQ(level_->weekScore, 700) << "the week's running score goes on";
}

TEST_F(ResultFlow, NextWithoutANextSongOrInACharacterTestGoesToModeSelect) {
  for (GameMode mode : {GameMode::CharacterTest, GameMode::CharacterTestV2, GameMode::FreePlay}) {
    SCOPED_TRACE(static_cast<int>(mode));
    level_->gameMode = mode;
    level_->eventId = "ev";
    // Index 99 lies past the song list, so free play has no next song. The character tests stay at
    // index 0, which does have one, so there the mode alone decides.
    level_->currentSongId = mode == GameMode::FreePlay ? 99 : 0;
    OpenResult();
    Controller()->NextLevel();
    EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
    EXPECT_EQ(level_->eventId, "") << "the mode select's creation leaves every event";
  }
}

TEST_F(ResultFlow, HomeLeadsToModeSelectOrTheEventScreen) {
  for (GameMode mode : {GameMode::FreePlay, GameMode::EventMode}) {
    level_->gameMode = mode;
    OpenResult();
    Controller()->OnBtnHomeClick();
    const std::string expected = mode == GameMode::EventMode
                                     ? std::string(SceneController::SCENE_EVENT_REGULAR)
                                     : SceneController::SCENE_MODE_SELECT();
    EXPECT_GT(StepUntilScene(expected, 240), 0);
  }
}

TEST_F(ResultFlow, AWonReplayLetsTheHeldGameSceneInWithoutAnOffer) {
  OpenResult();
  GameObject::Find("BtnReplay")->GetComponent<engine::Button>()->onClick.Invoke();
  GameObject::Find("BtnReplay")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_NE(Controller()->nextLevelLoad, nullptr);
  // Kept here because the controller goes away with its scene, while the load is still checked
  // after the change. The second press above must not have replaced or cancelled it.
  const engine::SceneLoadOperationPtr load = Controller()->nextLevelLoad;
  EXPECT_TRUE(Controller()->isReplayPress);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_FALSE(load->Cancelled()) << "one held load, let in";
}

// The scene's own replay hands over to a gameplay controller; none lives beside a result scene, so the
// mode's game scene comes directly.
TEST_F(ResultFlow, TheScenesReplayWithoutAGameplayControllerLoadsTheGameScene) {
  OpenResult();
  Controller()->OnBtnReplayClick();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-a");
}

TEST_F(ResultFlow, StartLoadNextLevelHoldsOneLoadPerScene) {
  OpenResult();
  Controller()->StartLoadNextLevel();
  // A second start must hand back this same operation; a new one would leave two held loads for
  // one scene.
  const engine::SceneLoadOperationPtr first = Controller()->nextLevelLoad;
  Controller()->StartLoadNextLevel();
  EXPECT_EQ(Controller()->nextLevelLoad, first);
  EXPECT_FALSE(first->AllowSceneActivation());
  Step(10);
  EXPECT_EQ(Active(), SceneController::SCENE_GAME_RESULT()) << "held";
}

// After a loss, the replay offers one boost drawn from those not yet active; every way out of the offer
// lets the held game scene in.
TEST_F(ResultFlow, ALostReplayOffersABoostAndEveryCloseLetsTheGameIn) {
  struct Row {
    const char* name;
    // These mark the boosts already active before the loss; luckyActive sets isDerodEdedActive.
    // With health false and the others true, BoostHealth is the one candidate left.
    bool healthActive, ghostActive, luckyActive;
    std::set<std::string> candidates;  // empty: no offer
    // Null in the row without an offer, where the loop continues before the name is turned into a
    // string.
    const char* button;
  };
  const std::vector<Row> rows = {
      {"health only, taken", false, true, true, {"BoostHealth"}, "BtnUse"},
      {"health only, declined", false, true, true, {"BoostHealth"}, "BtnSkip"},
      {"ghost tapping only, taken", true, false, true, {"BoostGhostTap"}, "BtnUse"},
      {"all three", false, false, false, {"BoostHealth", "BoostGhostTap", "BoostDerodEded"}, "BtnSkip"},
      {"all active", true, true, true, {}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, since a boost taken with BtnUse in the row before would still be
    // active.
    BoostItemState::ResetAll();
    BoostItemState::isHealthActive = row.healthActive;
    BoostItemState::isGhostTapActive = row.ghostActive;
    BoostItemState::isDerodEdedActive = row.luckyActive;
    level_->currentSongId = 0;
    Outcome(GameResultType::LOSE);
    OpenResult();
    std::vector<BoostItemType> candidates = GameResultSceneController::BoostCandidates();
    EXPECT_EQ(candidates.size(), row.candidates.size());
    GameObject::Find("BtnReplay")->GetComponent<engine::Button>()->onClick.Invoke();
    if (row.candidates.empty()) {
      // With all three boosts active there is nothing to offer, so the press alone lets the game
      // scene in.
      EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
      continue;
    }
    for (int i = 0; i < 60 && Popups().empty(); ++i) Step();
    const std::set<std::string> shown = Popups();
    // Exactly one popup comes up even with three candidates. The draw is random, so the next check
    // asks just that it is among them.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(row.candidates.count(*shown.begin()));
    Step(30);
    EXPECT_FALSE(OverlayShowing()) << "the overlays make way for the offer";
    EXPECT_EQ(Active(), SceneController::SCENE_GAME_RESULT()) << "held behind the popup";
    // Health is the starting guess and gives way to whichever other popup is showing; this works
    // because exactly one is up.
    engine::Ref<GameObject> popup = Controller()->itemBoostUseAutoPopup;
    for (const auto& candidate :
         {Controller()->itemGhostTappingBoostUseAutoPopup, Controller()->itemDerodEdedBoostUseAutoPopup})
      if (Shown(candidate)) popup = candidate;
    ClickIn(popup, row.button);
    // Both BtnUse rows end with these two flags set: one starts with ghost tapping active and
    // takes health, the other starts with health active and takes ghost tapping.
    if (std::string(row.button) == "BtnUse") {
      EXPECT_TRUE(BoostItemState::isHealthActive);
      EXPECT_TRUE(BoostItemState::isGhostTapActive);
    }
    EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  }
}

TEST_F(ResultFlow, EachBoostCandidateIsOfferedWithEqualChance) {
  Outcome(GameResultType::LOSE);
  OpenResult();
  // Set by hand, because the loop calls NextLevelCorFinish directly and no replay button is
  // pressed.
  Controller()->isReplayPress = true;
  int counts[3] = {};
  // A fixed seed gives the same draws in each run, so the counts below cannot pass one time and
  // fail the next.
  engine::Random::InitState(7);
  for (int i = 0; i < 300; ++i) {
    // All three are hidden before each draw, or a popup left from the last round would be counted
    // again.
    for (const auto& popup :
         {Controller()->itemBoostUseAutoPopup, Controller()->itemGhostTappingBoostUseAutoPopup,
          Controller()->itemDerodEdedBoostUseAutoPopup})
      popup->SetActive(false);
    Controller()->NextLevelCorFinish();
    counts[0] += Shown(Controller()->itemBoostUseAutoPopup);
    counts[1] += Shown(Controller()->itemGhostTappingBoostUseAutoPopup);
    counts[2] += Shown(Controller()->itemDerodEdedBoostUseAutoPopup);
  }
  // An even draw gives about 100 of 300 to each popup; more than 70 leaves room for chance but
  // catches a boost that is clearly favoured or left out.
  for (int count : counts) EXPECT_GT(count, 70);
  EXPECT_EQ(counts[0] + counts[1] + counts[2], 300);
}

TEST_F(ResultFlow, ALandscapeReplayComesOneSecondLaterBehindTheOverlay) {
  level_->gameMode = GameMode::FreePlayLandscape;
  OpenResult();
  Controller()->StartLoadNextLevel();
  const engine::SceneLoadOperationPtr load = Controller()->nextLevelLoad;
  EXPECT_EQ(Controller()->nextLevelSceneName, SceneController::SCENE_GAME_LANDSCAPE);
  Step(2);
  // The overlay is up as soon as this returns, but the load is not released yet.
  Controller()->AllowActiveScene();
  EXPECT_TRUE(OverlayShowing());
  // 50 frames are about 0.83 s, still short of the delay. The 20 allowed below end at 70 frames,
  // about 1.17 s, so the scene has to arrive in between.
  Step(50);
  EXPECT_FALSE(load->AllowSceneActivation()) << "not before 1 s";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_LANDSCAPE, 20), 0);
}

}  // namespace
}  // namespace tapline::testing
