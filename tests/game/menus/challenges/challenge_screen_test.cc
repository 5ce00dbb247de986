// The challenge road map screen as the scenes compose it: the cells the map's shapes give, their locks and
// connectors, the three looks of a step row, and the step detail panel that a tapped row opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/scenes/challenge_screen_content.h"
#include "game/scenes/scene_widgets.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Runs the challenge road map inside the home scene, on a canvas of its own, against records built
// in memory instead of the shipped map. A test links challenges, sets `map_->start`, calls
// `ShowMap()` and then reads the built object tree or taps its rows. Passes have to be marked
// before `ShowMap()`, because the cells and rows are checked as that build left them. Tapped rows
// lead on to the one detail panel, whose play button sets the static playing challenge and step
// and changes the mode in the shared `LevelController`. Those statics outlive a test, so the
// fixture resets them when it goes.
class ChallengeScreen : public SceneSwitchTest {
 protected:
  // Preferences are wiped before the home scene opens, so passes saved by an earlier test cannot
  // open locks or mark rows here. The map handed to the screen has no start challenge yet; each
  // test sets one.
  ChallengeScreen() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(270, 480);
    Open(SceneController::SCENE_HOME);
    Step(3);
    level_ = LevelController::ins.Get();
    level_->SetGameMode(GameMode::Challenge);
    engine::Canvas* canvas = MakeScreenCanvas("TestCanvas", 10);
    screen_ = ComposeChallengeScreen(canvas->GetTransform(), "Challenge");
    map_ = data_.Make<ChallengeRoadMap>();
    screen_->challengeRoadMap = map_;
  }
  // The body of a destructor runs before the members are destroyed, so the static references are
  // dropped while `data_` still exists.
  ~ChallengeScreen() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  // Makes a step tied to one song. The title keeps its `~songName~` placeholder, which is filled
  // in only for display: with `week1_dawn` the row and the panel read "Play Dawn Run". The step is
  // not added to a challenge or marked as passed here.
  ChallengeAchievement* SongStep(const std::string& id, const std::string& songId) {
    auto* song = data_.Make<SongFilter>();
    song->targetSpecificSong = true;
    song->songId = songId;
    ChallengeAchievement* step = data_.Step(id);
    step->songFilter = song;
    step->title = "Play ~songName~";
    return step;
  }
  // Can be called again on the same screen after the records change, which gives a newly built
  // map. Two frames run before a test reads the tree.
  void ShowMap() {
    screen_->Show();
    Step(2);
  }
  // The cells under `parent` in the built tree, in child order: a fork's cells stand under the fork.
  static std::vector<ChallengeItemController*> CellsUnder(engine::Transform& parent) {
    std::vector<ChallengeItemController*> cells;
    // Looks at direct children only. A fork node carries no cell component itself, so its cells
    // are found by passing the fork, not the cell above it.
    for (int i = 0; i < parent.ChildCount(); ++i)
      if (auto* cell = parent.GetChild(i)->GetGameObject()->GetComponent<ChallengeItemController>())
        cells.push_back(cell);
    return cells;
  }
  // Searches from the cell's own row container and not from the cell, since later cells nest under
  // the cell and their rows would be counted too: the start cell below must give 2 rows, not 5.
  std::vector<ChallengeAchievementItemController*> Rows(ChallengeItemController& cell) {
    return cell.challengeAchievementContainer->GetGameObject()
        ->GetComponentsInChildren<ChallengeAchievementItemController>();
  }
  // A null reference counts as not shown, so an expected false also passes when the widget is
  // absent. Only the object's own switch is read, not that of its parents.
  static bool Shown(const engine::Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  ChallengeAchievementDetail* Panel() { return screen_->challengeAchievementDetail.Get(); }

  ChallengeData data_;
  // Plain pointers that the fixture uses but never deletes.
  LevelController* level_ = nullptr;
  ChallengeController* screen_ = nullptr;
  ChallengeRoadMap* map_ = nullptr;
};

TEST_F(ChallengeScreen, TheMapNestsChainsForksAndLocksAsTheRecordsSay) {
  // Records are made from the end of the road backwards, since each one takes the challenges that
  // follow it. The result is start, then a fork of left and right, with last after left.
  BaseChallenge* last = data_.Challenge("last", {data_.Step("z1")});
  BaseChallenge* left = data_.Challenge("left", {data_.Step("l1")}, {last});
  BaseChallenge* right = data_.Challenge("right", {data_.Step("r1")});
  BaseChallenge* start = data_.Challenge("start", {data_.Step("s1"), data_.Step("s2")}, {left, right});
  map_->start = start;
  ShowMap();

  std::vector<ChallengeItemController*> top = CellsUnder(*screen_->rootContainer);
  ASSERT_EQ(top.size(), 1u);
  ChallengeItemController* first = top[0];
  EXPECT_EQ(first->Id(), "start");
  EXPECT_FALSE(Shown(first->lockObject)) << "the start is always open";
  EXPECT_TRUE(Shown(first->bottom));
  EXPECT_EQ(Rows(*first).size(), 2u);
  // Alone: both halves nearly clear, never switched off.
  EXPECT_FLOAT_EQ(first->left->GetColor().a, ChallengeItemController::kHiddenAlpha);
  EXPECT_FLOAT_EQ(first->right->GetColor().a, ChallengeItemController::kHiddenAlpha);
  EXPECT_TRUE(first->left->GetGameObject()->ActiveSelf());

  // The fork hangs under the start cell; its cells left and right.
  ASSERT_EQ(first->GetTransform()->ChildCount() > 0, true);
  // The fork is recognised by its two direct cells, not by name or index, so other children of the
  // start cell may come before it.
  engine::Transform* fork = nullptr;
  for (int i = 0; i < first->GetTransform()->ChildCount(); ++i)
    if (CellsUnder(*first->GetTransform()->GetChild(i)).size() == 2)
      fork = first->GetTransform()->GetChild(i);
  ASSERT_NE(fork, nullptr);
  const std::vector<ChallengeItemController*> pair = CellsUnder(*fork);
  EXPECT_EQ(pair[0]->Id(), "left");
  EXPECT_EQ(pair[1]->Id(), "right");
  // In a fork only the halves facing the sibling are opaque: the right half of the left cell and
  // the left half of the right one. The outer halves stay nearly clear.
  EXPECT_FLOAT_EQ(pair[0]->left->GetColor().a, ChallengeItemController::kHiddenAlpha);
  EXPECT_FLOAT_EQ(pair[0]->right->GetColor().a, 1);
  EXPECT_FLOAT_EQ(pair[1]->left->GetColor().a, 1);
  EXPECT_FLOAT_EQ(pair[1]->right->GetColor().a, ChallengeItemController::kHiddenAlpha);
  EXPECT_TRUE(Shown(pair[0]->lockObject)) << "nothing passed before it";
  EXPECT_TRUE(Shown(pair[0]->bottom));
  EXPECT_FALSE(Shown(pair[1]->bottom)) << "the branch ends";
  const std::vector<ChallengeItemController*> chain = CellsUnder(*pair[0]->GetTransform());
  ASSERT_EQ(chain.size(), 1u) << "a single next challenge nests under its cell";
  EXPECT_EQ(chain[0]->Id(), "last");

  // A pass rebuilds everything: the old cells go, the fork opens.
  start->challengeAchievements[1]->MarkPassed("start");
  // Only the second of the start's two steps has been passed, so this also checks that one pass is
  // enough to open both branches.
  ShowMap();
  // Fetched anew because `first`, `fork` and `pair` point into the tree that was just replaced and
  // must not be used from here on.
  top = CellsUnder(*screen_->rootContainer);
  ASSERT_EQ(top.size(), 1u) << "the old cells are gone";
  for (int i = 0; i < top[0]->GetTransform()->ChildCount(); ++i)
    for (ChallengeItemController* cell : CellsUnder(*top[0]->GetTransform()->GetChild(i)))
      EXPECT_FALSE(Shown(cell->lockObject)) << cell->Id();
  EXPECT_TRUE(left->CanPlay);
}

TEST_F(ChallengeScreen, WithoutAStartChallengeTheMapIsEmptyAndALoopEndsItsPath) {
  ShowMap();
  EXPECT_TRUE(screen_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(screen_->rootContainer->ChildCount(), 0);

  BaseChallenge* second = data_.Challenge("second", {});
  BaseChallenge* start = data_.Challenge("start", {}, {second});
  // The loop can only be closed afterwards, as `start` needs `second` to exist first. The records
  // now run start, second, start and so on without an end.
  second->nextChallenges.emplace_back(start);
  map_->start = start;
  ShowMap();
  // Takes in the whole subtree, so a repeated start cell would be counted at any depth. Two cells
  // mean the path stopped on coming back to start.
  const auto cells =
      screen_->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1]->Id(), "second");
}

TEST_F(ChallengeScreen, EachRowShowsItsStepsStateInThatChallenge) {
  ChallengeAchievement* open = SongStep("open", "week1_dawn");
  ChallengeAchievement* played = SongStep("played", "week1_drift");
  ChallengeAchievement* byAd = SongStep("by_ad", "week1_dusk");
  ChallengeAchievement* songless = data_.Step("songless");
  // Passes are kept per challenge, so the id given here has to match the "c1" of the challenge
  // made below.
  played->MarkPassed("c1");
  byAd->MarkPassedByAds("c1");
  map_->start = data_.Challenge("c1", {open, played, byAd, songless});
  ShowMap();
  ChallengeItemController* cell = CellsUnder(*screen_->rootContainer).at(0);
  const std::vector<ChallengeAchievementItemController*> rows = Rows(*cell);
  ASSERT_EQ(rows.size(), 4u);
  struct Look {
    float alpha;
    bool collected, byAd;
  };
  // In row order: open, played, by_ad, songless. An open step has a faint icon at 0.3, either kind
  // of pass makes it opaque with its own mark, and a step without a song has a fully clear one.
  const Look looks[] = {{0.3f, false, false}, {1, true, false}, {1, false, true}, {0, false, false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_FLOAT_EQ(rows[i]->icon->GetColor().a, looks[i].alpha) << i;
    EXPECT_EQ(Shown(rows[i]->collectedIcon), looks[i].collected) << i;
    EXPECT_EQ(Shown(rows[i]->byPassIcon), looks[i].byAd) << i;
  }
  EXPECT_EQ(rows[0]->txtTitle->Text(), "Play Dawn Run");
  EXPECT_NE(rows[0]->icon->GetSprite(), nullptr);
  EXPECT_EQ(rows[3]->icon->GetSprite(), nullptr) << "a step without a song has no icon";
  EXPECT_EQ(rows[0]->GetTransform()->GetSiblingIndex(), 1) << "after the container's own header";
}

TEST_F(ChallengeScreen, ATappedRowOpensItsStepInThePanelAlsoInALockedCell) {
  ChallengeAchievement* step = SongStep("s1", "week1_dawn");
  ChallengeAchievement* next = SongStep("t1", "week1_drift");
  // Both modes are allowed, with `RiduzIvuFreePlay` listed first, and the panel is expected to
  // open on that one. The first step sets neither modes nor difficulty, so it shows the defaults:
  // `FreePlay` and normal.
  next->gameModes = {GameMode::RiduzIvuFreePlay, GameMode::FreePlay};
  next->difficultMode = DifficultMode::hell;
  BaseChallenge* locked = data_.Challenge("locked", {next});
  map_->start = data_.Challenge("c1", {step}, {locked});
  ShowMap();
  ChallengeItemController* cell = CellsUnder(*screen_->rootContainer).at(0);
  ASSERT_TRUE(engine::testing::Tap(*world_, Rows(*cell).at(0)->GetGameObject()));
  Step();
  ASSERT_TRUE(Panel()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Panel()->ShownStep(), step);
  EXPECT_EQ(Panel()->txtTitle->Text(), "Play Dawn Run");
  EXPECT_TRUE(Panel()->noteDownButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Panel()->noteDownButton->active);
  EXPECT_FALSE(Panel()->riduzIvuButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shown(Panel()->gameDificultModeNormal));
  EXPECT_EQ(level_->gameModeChallenge, GameMode::FreePlay);

  // The locked cell's step opens too, and replaces what the first had set.
  ASSERT_TRUE(engine::testing::Tap(*world_, *Panel()->GetGameObject(), "Box/BtnClose"));
  Step();
  ChallengeItemController* lockedCell = nullptr;
  // Searches the whole tree, as the locked cell hangs below the first one and `CellsUnder` on the
  // root would not reach it.
  for (ChallengeItemController* found :
       screen_->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>())
    if (found->Id() == "locked") lockedCell = found;
  ASSERT_NE(lockedCell, nullptr);
  ASSERT_TRUE(Shown(lockedCell->lockObject));
  // Scrolls to the end of the map, where the locked cell lies, so that the tap can land on its
  // row.
  screen_->scrollContainer->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(engine::testing::Tap(*world_, Rows(*lockedCell).at(0)->GetGameObject()));
  Step();
  EXPECT_EQ(Panel()->ShownStep(), next);
  EXPECT_TRUE(Panel()->riduzIvuButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Panel()->riduzIvuButton->active);
  EXPECT_FALSE(Panel()->noteDownButton->active);
  EXPECT_EQ(level_->gameModeChallenge, GameMode::RiduzIvuFreePlay);
  EXPECT_TRUE(Shown(Panel()->gameDificultModeHell));
  // The same panel object serves both steps, so the badge left on by the first has to be switched
  // off again.
  EXPECT_FALSE(Shown(Panel()->gameDificultModeNormal));
  EXPECT_EQ(LevelController::GetSceneGameChallengeName(), "GameChallengeRiduzIvu");
  ASSERT_TRUE(engine::testing::Tap(*world_, *Panel()->GetGameObject(), "Box/ModeTabs/TabNoteDown"));
  // Picking a tab changes the mode at once, and the scene to load follows from it:
  // "GameChallengeRiduzIvu" becomes "GameChallenge".
  EXPECT_EQ(level_->gameModeChallenge, GameMode::FreePlay);
  EXPECT_EQ(LevelController::GetSceneGameChallengeName(), "GameChallenge");
}

TEST_F(ChallengeScreen, AStepPassedByAnAdAsksForARewardedAdFirst) {
  ChallengeAchievement* step = SongStep("s1", "week1_dawn");
  step->MarkPassedByAds("c1");
  map_->start = data_.Challenge("c1", {step});
  ShowMap();
  ASSERT_TRUE(
      engine::testing::Tap(*world_, Rows(*CellsUnder(*screen_->rootContainer).at(0)).at(0)->GetGameObject()));
  Step();
  EXPECT_TRUE(Shown(Panel()->adsIcon));
  // No ad can be had: the toast, nothing starts.
  ASSERT_TRUE(engine::testing::Tap(*world_, *Panel()->GetGameObject(), "Box/BtnPlay"));
  Step(2);
  EXPECT_EQ(ShownToasts(),
            std::vector<std::string>{"No ads or network is not available, please try again later"});
  EXPECT_FALSE(BaseChallenge::PlayingChallenge);
  std::vector<std::string> names;
  for (const auto& event : analytics_->Events()) names.push_back(event.value("name", ""));
  const auto asked = std::find(names.begin(), names.end(), "IChallengeEvent:OnWatchAdsToPlay:c1:s1");
  // Has to hold before the next search, which starts at `asked`. Starting there proves the order:
  // a failure logged before the request would not be found.
  ASSERT_NE(asked, names.end());
  EXPECT_NE(std::find(asked, names.end(), "Ads:OnAdFailedToLoad:rewardBasedVideo"), names.end())
      << "sent when the ad is asked for, before its failure";
  // Moves the mode away from `Challenge`, so that the later check on `gameMode` can only pass if
  // starting the step sets it.
  level_->SetGameMode(GameMode::FreePlay);
  ASSERT_TRUE(StepUntil([] { return ShownToasts().empty(); }, 10)) << "the toast goes";

  // A watched ad starts the step at once, with no interstitial.
  ReadyRewardedAd();
  // Counted before the tap, so that the growth shows this tap put up an ad and `WatchLastAd` acts
  // on that one.
  const size_t adsBefore = ads_->Shown().size();
  ASSERT_TRUE(engine::testing::Tap(*world_, *Panel()->GetGameObject(), "Box/BtnPlay"));
  Step();
  ASSERT_GT(ads_->Shown().size(), adsBefore);
  WatchLastAd(true);
  // No frame runs between the end of the ad and this check, so the step must be recorded within
  // the reward itself.
  EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement.Get(), step);
  EXPECT_EQ(level_->gameMode, GameMode::Challenge);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_CHALLENGE, 120), 0);
  EXPECT_TRUE(ads_->Shown().empty()) << "no interstitial after the rewarded ad";
}

TEST_F(ChallengeScreen, AFailedStageDownloadStartsNothingAndLeavesNoStepPlaying) {
  level_->SetGameMode(GameMode::FreePlay);
  ChallengeAchievement* step = SongStep("s1", "week1_dawn");
  map_->start = data_.Challenge("c1", {step});
  level_->SetGameMode(GameMode::Challenge);
  // The song is looked up in `Challenge` mode, then the mode goes back to `FreePlay`, the value
  // the failed start must restore.
  const SongPtr song = level_->GetSong("week1_dawn");
  ASSERT_NE(song, nullptr);
  // Marks the stage as not shipped with the game, so that playing it needs a download.
  song->isIncludeInBuild = false;
  level_->SetGameMode(GameMode::FreePlay);
  ShowMap();
  ASSERT_TRUE(
      engine::testing::Tap(*world_, Rows(*CellsUnder(*screen_->rootContainer).at(0)).at(0)->GetGameObject()));
  ASSERT_TRUE(engine::testing::Tap(*world_, *Panel()->GetGameObject(), "Box/BtnPlay"));
  EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement.Get(), step) << "recorded as it starts";
  ASSERT_TRUE(StepUntil([] { return !BaseChallenge::PlayingChallenge; }, 20)) << "the download fails";
  EXPECT_FALSE(BaseChallenge::PlayingChallengeAchievement);
  EXPECT_EQ(level_->gameMode, GameMode::FreePlay) << "the mode before the step";
  // Thirty more frames give a late scene change or a leftover overlay the chance to show itself.
  Step(30);
  EXPECT_NE(Active(), SceneController::SCENE_GAME_CHALLENGE);
  EXPECT_FALSE(OverlayShowing());
}

}  // namespace
}  // namespace tapline::testing
