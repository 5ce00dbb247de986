// The challenge result scene as composed: which panel the outcome opens, the step's verdict written back,
// the buttons, the coin reward, the replay and opening the next challenges by a rewarded ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/game_activities.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/results/challenge_broken_game_result.h"
#include "game/results/challenge_game_result.h"
#include "game/results/challenge_game_result_controller.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/game/results/result_scene_fixture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Sets up a won play of step s1 in challenge c1, whose other step is s0 and whose next challenge
// is c2. A test changes the record, the filter or the stored passes first and opens the scene
// afterwards, since the scene takes its outcome from them.
class ChallengeResultScene : public ResultSceneTest {
 protected:
  ChallengeResultScene() {
    level_->gameMode = GameMode::Challenge;
    // The filter's answer is scripted and its calls are recorded, so a test can set the verdict
    // and also see whether the filter was asked.
    filter_ = data_.Make<ScriptedProgressFilter>(true, "Combo");
    step_ = data_.Step("s1", {filter_});
    next_ = data_.Challenge("c2", {data_.Step("t1")});
    challenge_ = data_.Challenge("c1", {data_.Step("s0"), step_}, {next_});
    BaseChallenge::PlayingChallenge = challenge_;
    BaseChallenge::PlayingChallengeAchievement = step_;
    Played(GameResultType::WIN);
  }
  // The challenge and step being played are static, so without this reset they would still point
  // at this fixture's data in the next test.
  ~ChallengeResultScene() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  // The record the challenge game controllers leave: the song's outcome and the play's finished-song
  // activity, stored on a win and at a game over alike.
  void Played(GameResultType result) {
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = result;
    // The recorder must exist before the activity and the payload below, which are both built from
    // it. A new one for each play keeps an earlier play's results out.
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->score = 880;
    record->onFinishedSongActivity = std::make_shared<FinishedSongActivity>(record->matchRecorder);
    record->onBrokeChallengeContext =
        std::make_shared<ChallengeActivityPayload>(record->matchRecorder, ChallengeRef());
    record->coinBonus = 2;
    record->xCoinTimes = 1;
    record->listGachaItemRewards.clear();
  }
  // Can be called repeatedly in one test. The panel is looked up again through Panel() or Broken()
  // after each opening rather than kept from the one before.
  void OpenResult() {
    Open(SceneController::SCENE_CHALLENGE_GAME_RESULT);
    Step(2);
  }

  // Passing true includes inactive objects in the search.
  ChallengeGameResultController* Scene() {
    return engine::FindObjectOfType<ChallengeGameResultController>(true);
  }
  ChallengeGameResult* Panel() { return Scene()->challengeGameResult.Get(); }
  ChallengeBrokenGameResult* Broken() { return Scene()->challengeBrokenGameResult.Get(); }
  // The order is Home, Next, Replay, unlock, and the expected lists in the tests rely on it.
  std::vector<bool> Buttons() {
    ChallengeGameResult* panel = Panel();
    return {Shown(panel->btnHome), Shown(panel->btnNext), Shown(panel->btnReplay),
            Shown(panel->btnUnlockAndNext)};
  }
  // Calls the listeners directly, without checking that a tap could reach the button. A failed
  // assertion here returns from this helper only, so the calling test carries on.
  void Click(const engine::Ref<GameObject>& button) {
    ASSERT_TRUE(Shown(button)) << button->Name();
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
  ChallengeController* Map() { return engine::FindObjectOfType<ChallengeController>(true); }
  bool ScreenShown() { return Shown(engine::Ref<GameObject>(Map()->GetGameObject())); }
  // Events lacking a type or a name count as empty text and are passed over.
  int DesignEvents(const std::string& name) {
    int sent = 0;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design" && event.value("name", "") == name) ++sent;
    return sent;
  }

  ChallengeData data_;
  ScriptedProgressFilter* filter_ = nullptr;
  ChallengeAchievement* step_ = nullptr;
  BaseChallenge* challenge_ = nullptr;
  BaseChallenge* next_ = nullptr;
};

TEST_F(ChallengeResultScene, TheOutcomeOpensItsPanelAndReportsNothing) {
  for (GameResultType result :
       {GameResultType::WIN, GameResultType::LOSE, GameResultType::CHALLENGE_BROKEN}) {
    SCOPED_TRACE(static_cast<int>(result));
    Played(result);
    OpenResult();
    // Exactly one panel may be open: a loss shares the normal panel with a win, and only a broken
    // challenge uses the other.
    const bool broken = result == GameResultType::CHALLENGE_BROKEN;
    EXPECT_EQ(Shown(engine::Ref<GameObject>(Panel()->GetGameObject())), !broken);
    EXPECT_EQ(Shown(engine::Ref<GameObject>(Broken()->GetGameObject())), broken);
    EXPECT_EQ(Scene()->gGameResult, nullptr);
    EXPECT_TRUE(GameActivityCenter::Instance()->QueuedActivities().empty()) << "no activity is pushed";
    if (broken) {
      // Combo is the label of the fixture's filter and 880 the score in the recorder.
      EXPECT_EQ(Broken()->txtResult->Text(), "- Combo 880") << "the broken play's progress";
    }
  }
}

// Victory needs a won song and every filter of the step; the verdict is written back to the record.
TEST_F(ChallengeResultScene, TheVerdictFollowsTheSongAndTheStepsFilters) {
  // filterAsked is the number of times the filter may be consulted: a lost song settles the
  // verdict without it, so that row expects 0.
  struct Row {
    const char* name;
    GameResultType song;
    bool filterHolds;
    bool noFilters;
    bool victory;
    int filterAsked;
  };
  for (const Row& row : {Row{"won, filter holds", GameResultType::WIN, true, false, true, 1},
                         Row{"won, filter fails", GameResultType::WIN, false, false, false, 1},
                         Row{"lost", GameResultType::LOSE, true, false, false, 0},
                         Row{"won, no filters", GameResultType::WIN, true, true, true, 0}}) {
    SCOPED_TRACE(row.name);
    filter_->answer = row.filterHolds;
    // The same filter and step serve every row, so the calls are forgotten and the filter list is
    // rebuilt before each opening. Otherwise the count below would include earlier rows.
    filter_->askedFor.clear();
    step_->filters.clear();
    if (!row.noFilters) step_->filters.emplace_back(filter_);
    Played(row.song);
    OpenResult();
    EXPECT_EQ(Panel()->txtGameResult->Text(),
              row.victory ? "<color=#FBEF73>VICTORY</color>" : "<color=#FF1300>LOSE</color>");
    // In the row where the filter fails, WIN goes into the record and LOSE must come out. Later
    // readers such as the replay then see the step's verdict instead of the song's.
    EXPECT_EQ(DataTransaction::Instance()->gameResult,
              row.victory ? GameResultType::WIN : GameResultType::LOSE);
    EXPECT_EQ(filter_->askedFor.size(), static_cast<size_t>(row.filterAsked));
    EXPECT_EQ(Panel()->txtResult->Text(), row.noFilters ? "" : "- Combo 880") << "lines on a loss too";
    // Home, Next, Replay; the unlock offer stands while no step of c1 is passed.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, row.victory, !row.victory, true}));
  }
}

TEST_F(ChallengeResultScene, TheUnlockOfferNeedsNoPassedStepAndANextChallenge) {
  // byAd matters only when passedStep is set, and it selects which of the two ways of storing a
  // pass is used.
  struct Row {
    const char* name;
    const char* passedStep;  // of c1, or nothing
    bool byAd;
    bool hasNext;
    bool offered;
  };
  for (const Row& row :
       {Row{"nothing passed", nullptr, false, true, true},
        Row{"another step passed", "s0", false, true, false}, Row{"passed by ad", "s1", true, true, false},
        Row{"no next challenge", nullptr, false, false, false}}) {
    SCOPED_TRACE(row.name);
    // Passes live in the preferences, so one stored by an earlier row would suppress the offer in
    // the next.
    engine::PlayerPrefs::DeleteAll();
    if (row.passedStep && row.byAd) step_->MarkPassedByAds("c1");
    if (row.passedStep && !row.byAd) StorageRegistry::Instance().Challenges().SetPassed("c1", row.passedStep);
    // Rebuilt for each row, because the last row needs c1 without a successor: with nothing to
    // open, there is no offer even though no step is passed.
    challenge_->nextChallenges.clear();
    if (row.hasNext) challenge_->nextChallenges.emplace_back(next_);
    for (GameResultType song : {GameResultType::WIN, GameResultType::LOSE}) {
      Played(song);
      OpenResult();
      EXPECT_EQ(Shown(Panel()->btnUnlockAndNext), row.offered) << "whatever the outcome";
    }
    Played(GameResultType::CHALLENGE_BROKEN);
    OpenResult();
    EXPECT_EQ(Shown(Broken()->btnUnlockWithAds), row.offered) << "on the broken panel alike";
  }
}

TEST_F(ChallengeResultScene, TheCoinRewardFollowsTheBonusAloneWithoutTheMultiplier) {
  for (int coins : {0, 1, 3}) {
    for (bool victory : {true, false}) {
      // The trace packs both values into one number, so 31 means three coins with a victory and 30
      // three coins with a loss.
      SCOPED_TRACE(coins * 10 + victory);
      Played(GameResultType::WIN);
      filter_->answer = victory;
      // Has to follow Played, which sets a bonus of 2 and a multiplier of 1. With 3 coins and a
      // multiplier of 3 the reward must still read 3, not 9.
      DataTransaction::Instance()->coinBonus = coins;
      DataTransaction::Instance()->xCoinTimes = 3;
      OpenResult();
      CoinRewardInfo* reward = Panel()->coinRewardInfo.Get();
      EXPECT_EQ(Shown(engine::Ref<GameObject>(reward->GetGameObject())), coins >= 1);
      if (coins < 1) continue;
      EXPECT_EQ(reward->numCoin, coins);
      EXPECT_EQ(reward->coinTimes, 1);
      const engine::Transform* flight = Panel()->coinAnimationController->GetTransform();
      int launched = 0;
      // Twenty steps of 0.05 seconds watch one second of the flight. The highest number of active
      // coins seen at once is kept, since coins may be gone again by the end.
      for (int i = 0; i < 20; ++i) {
        Step(1, 0.05);
        int inAir = 0;
        for (int c = 0; c < flight->ChildCount(); ++c)
          inAir += flight->GetChild(c)->GetGameObject()->ActiveSelf();
        launched = std::max(launched, inAir);
      }
      EXPECT_EQ(launched, coins) << "the bonus flies once the panel is up";
    }
  }
}

TEST_F(ChallengeResultScene, ReplayingTwiceStartsOneReplayOfTheChallengeScene) {
  Played(GameResultType::LOSE);
  // No boost left to offer.
  BoostItemState::isHealthActive = BoostItemState::isGhostTapActive = BoostItemState::isDerodEdedActive =
      true;
  OpenResult();
  Click(Panel()->btnReplay);
  // The load is held in the scene controller, so comparing this pointer after the second press
  // shows whether another load was started.
  const engine::SceneLoadOperationPtr load = Scene()->nextLevelLoad;
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(Scene()->isReplayPress);
  Click(Panel()->btnReplay);
  EXPECT_EQ(Scene()->nextLevelLoad, load) << "one held load";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 240), 0);
  // Arriving in the scene is not enough: the first load itself must have gone through without
  // being cancelled.
  EXPECT_FALSE(load->Cancelled());
}

TEST_F(ChallengeResultScene, TheBrokenPanelClearsTheBoostsAndItsReplayStartsOnceAfterTheOffer) {
  Played(GameResultType::CHALLENGE_BROKEN);
  BoostItemState::isHealthActive = BoostItemState::isGhostTapActive = BoostItemState::isDerodEdedActive =
      true;
  // This opening clears all three boosts, so the two needed for the offer can be set only after
  // it. Set earlier, they would be lost.
  OpenResult();
  EXPECT_FALSE(BoostItemState::isHealthActive || BoostItemState::isGhostTapActive ||
               BoostItemState::isDerodEdedActive)
      << "the broken panel ends the play's boosts when it shows";
  // Health alone is left to offer.
  BoostItemState::isGhostTapActive = BoostItemState::isDerodEdedActive = true;
  // The replay button is found by its object name among the panel's children, so renaming that
  // object breaks this test.
  engine::Button* replay = nullptr;
  for (engine::Button* button : Broken()->GetGameObject()->GetComponentsInChildren<engine::Button>())
    if (button->GetGameObject()->Name() == "BtnReplay") replay = button;
  ASSERT_NE(replay, nullptr);
  replay->onClick.Invoke();
  const engine::SceneLoadOperationPtr load = Scene()->nextLevelLoad;
  ASSERT_NE(load, nullptr);
  replay->onClick.Invoke();
  EXPECT_EQ(Scene()->nextLevelLoad, load);
  // Declining the replay's offer lets the held scene in.
  const engine::Ref<GameObject> popup = Scene()->itemBoostUseAutoPopup;
  // Waits at most 120 steps, so an offer that does not come fails the assertion below and cannot
  // hang the test.
  for (int i = 0; i < 120 && !Shown(popup); ++i) Step();
  ASSERT_TRUE(Shown(popup));
  for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>(true))
    if (button->GetGameObject()->Name() == "BtnSkip") button->onClick.Invoke();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 240), 0);
  EXPECT_FALSE(load->Cancelled());
}

// A step lost on a won song is a loss for the replay too: the boost offer comes, and declining it lets the
// held challenge scene in.
TEST_F(ChallengeResultScene, AFailedStepsReplayOffersABoostWhoseCloseLetsTheGameIn) {
  // The song stays a win from the fixture, so the refusing filter alone turns the play into a
  // loss.
  filter_->answer = false;
  BoostItemState::isGhostTapActive = BoostItemState::isDerodEdedActive = true;
  OpenResult();
  Click(Panel()->btnReplay);
  const engine::Ref<GameObject> popup = Scene()->itemBoostUseAutoPopup;
  for (int i = 0; i < 120 && !Shown(popup); ++i) Step();
  ASSERT_TRUE(Shown(popup));
  // Ten further steps give the replay time to slip through, so a scene that is still the same
  // shows that the offer really holds it back.
  Step(10);
  EXPECT_EQ(Active(), SceneController::SCENE_CHALLENGE_GAME_RESULT) << "held behind the offer";
  for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>(true))
    if (button->GetGameObject()->Name() == "BtnSkip") button->onClick.Invoke();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 240), 0);
}

TEST_F(ChallengeResultScene, NextAfterAVictoryLeavesThePanelAndOpensTheRoadMap) {
  OpenResult();
  const std::vector<bool> before = Buttons();
  const std::string header = Panel()->txtGameResult->Text();
  // Called directly first, to tell the panel's own handler from what the scene attaches to the
  // button. Only the click below may open the challenge screen.
  Panel()->OnClickBtnNext();
  EXPECT_EQ(Buttons(), before);
  EXPECT_FALSE(ScreenShown()) << "the handler itself does nothing";
  Click(Panel()->btnNext);
  Step();
  EXPECT_EQ(Buttons(), before);
  EXPECT_EQ(Panel()->txtGameResult->Text(), header);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_TRUE(ScreenShown()) << "the scene binds Next to the challenge screen";
  EXPECT_EQ(Active(), SceneController::SCENE_CHALLENGE_GAME_RESULT);
}

TEST_F(ChallengeResultScene, AWatchedAdPassesTheStepByAdAndOpensTheChallengeScreen) {
  auto roadMap = std::make_unique<ChallengeRoadMap>();
  roadMap->start = challenge_;
  // Taken before the pointer is moved into the registration, because roadMap is empty afterwards
  // and the unload at the end still needs the object.
  const engine::Ref<ChallengeRoadMap> shipped(roadMap.get());
  RegisterResource("Challenges/ChallengeRoadMap", std::move(roadMap));
  Played(GameResultType::LOSE);
  // The ad has to be ready before the button is pressed, since a press without one ends in a toast
  // instead.
  ReadyRewardedAd();
  OpenResult();
  Click(Panel()->btnUnlockAndNext);
  WatchLastAd(true);
  Step();
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  // Both flags are expected: the step counts as passed, and the storage also remembers that an ad
  // did it.
  EXPECT_TRUE(storage.IsPassed("c1", "s1"));
  EXPECT_TRUE(storage.IsPassedByAds("c1", "s1"));
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnWatchAdsToGetOver:c1:s1"), 1);
  Step();
  ASSERT_TRUE(ScreenShown()) << "the open screen hears of the unlock";
  // The road map starts at c1 and c1 leads to c2, so the screen must list exactly these two in
  // that order.
  const std::vector<ChallengeItemController*> cells =
      Map()->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->Id(), "c1");
  EXPECT_EQ(cells[1]->Id(), "c2");
  EXPECT_FALSE(cells[1]->lockObject->ActiveSelf()) << "the next challenge is open";
  EXPECT_TRUE(Shown(Panel()->btnUnlockAndNext)) << "the offer stays until the next Show";
  EXPECT_TRUE(Shown(engine::Ref<GameObject>(Panel()->GetGameObject())));
  engine::Resources::Unload(shipped);
}

TEST_F(ChallengeResultScene, NoRewardedAdShowsTheToastAndPassesNothing) {
  for (GameResultType result : {GameResultType::LOSE, GameResultType::CHALLENGE_BROKEN}) {
    SCOPED_TRACE(static_cast<int>(result));
    Played(result);
    OpenResult();
    const engine::Ref<GameObject> unlock =
        result == GameResultType::LOSE ? Panel()->btnUnlockAndNext : Broken()->btnUnlockWithAds;
    // Only the growth is compared, because toasts from the first round may still be listed in the
    // second.
    const size_t toasts = ToastTexts().size();
    // The last ask's loading overlay fades first.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(engine::testing::Reachable(unlock.Get())); }, 3));
    // A real tap is used here, not Click, so the button must also be reachable on screen and not
    // covered by an overlay.
    ASSERT_TRUE(engine::testing::Tap(*world_, unlock.Get()));
    Step(2);
    ASSERT_EQ(ToastTexts().size(), toasts + 1);
    EXPECT_EQ(ToastTexts().back(), "No ads or network is not available, please try again later");
    EXPECT_FALSE(StorageRegistry::Instance().Challenges().IsPassed("c1", "s1"));
    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(Shown(unlock)) << "it can be pressed again";
  }
}

// The broken panel's offer, tapped as a player does, and the stand-in ad watched to its reward or closed
// before it.
TEST_F(ChallengeResultScene, TheBrokenPanelsAdGetsTheStepOverOnlyWhenItPays) {
  auto roadMap = std::make_unique<ChallengeRoadMap>();
  roadMap->start = challenge_;
  const engine::Ref<ChallengeRoadMap> shipped(roadMap.get());
  RegisterResource("Challenges/ChallengeRoadMap", std::move(roadMap));
  // The ad closed early comes first, and its round must store nothing, send no event and keep the
  // challenge screen shut. The second round then shows that the reward makes the difference.
  for (bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "watched to its reward" : "closed before it");
    // Gives each round a step that has not been passed, without which the unlock button would not
    // be offered.
    engine::PlayerPrefs::DeleteAll();
    Played(GameResultType::CHALLENGE_BROKEN);
    OpenResult();
    // An assertion that fails inside the helper only leaves the helper, so this wrapper is needed
    // to stop the test as well.
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
    GameObject* unlock = Broken()->btnUnlockWithAds.Get();
    EXPECT_EQ(engine::testing::LabelProblems(*Broken()->GetGameObject()), std::vector<std::string>{})
        << "the offer reads cleanly beside Home and Replay";
    // The last ad's loading overlay fades first.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(engine::testing::Reachable(unlock)); }, 3));
    ASSERT_TRUE(engine::testing::Tap(*world_, unlock));
    ASSERT_NO_FATAL_FAILURE(WatchLastAd(rewarded));
    Step(2);
    IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
    EXPECT_EQ(storage.IsPassed("c1", "s1"), rewarded);
    EXPECT_EQ(storage.IsPassedByAds("c1", "s1"), rewarded);
    EXPECT_EQ(DesignEvents("IChallengeEvent:OnWatchAdsToGetOver:c1:s1"), rewarded ? 1 : 0);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{});
    EXPECT_EQ(ScreenShown(), rewarded) << "the open screen hears of the unlock";
    // The cells are looked at only after the reward, as the challenge screen stays closed in the
    // other round.
    if (!rewarded) continue;
    const std::vector<ChallengeItemController*> cells =
        Map()->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->Id(), "c2");
    EXPECT_FALSE(cells[1]->lockObject->ActiveSelf()) << "the next challenge is open";
  }
  engine::Resources::Unload(shipped);
}

TEST_F(ChallengeResultScene, HomeFromEitherPanelLeadsToModeSelect) {
  for (GameResultType result : {GameResultType::WIN, GameResultType::CHALLENGE_BROKEN}) {
    SCOPED_TRACE(static_cast<int>(result));
    Played(result);
    OpenResult();
    // Each panel has a Home button with the same object name, so the search is limited to the
    // panel that this outcome opens.
    GameObject* panel = result == GameResultType::WIN ? Panel()->GetGameObject() : Broken()->GetGameObject();
    for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
      if (button->GetGameObject()->Name() == "BtnHome") button->onClick.Invoke();
    EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  }
}

TEST_F(ChallengeResultScene, WithoutAPlayedStepThePlayCountsAsLost) {
  // The record still says the song was won, yet without a challenge and a step there is nothing to
  // pass and the verdict must be a loss.
  BaseChallenge::PlayingChallenge.Reset();
  BaseChallenge::PlayingChallengeAchievement.Reset();
  OpenResult();
  EXPECT_EQ(Panel()->txtGameResult->Text(), "<color=#FF1300>LOSE</color>");
  EXPECT_EQ(Panel()->txtResult->Text(), "");
  // Only Home and Replay are left: a loss hides Next, and without a challenge there is no next one
  // to unlock.
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace tapline::testing
