// The week-clear panel of the result scene: its timeline, the stored completion and unlock, its branches.
#include "game/results/vantor_week_clear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/results/data_transaction.h"
#include "game/results/game_result_scene_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class WeekClear : public SceneSwitchTest {
 protected:
  WeekClear() {
    PlayerPrefs::DeleteAll();
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    level_ = GameObject::Create("Level")->AddComponent<LevelController>();
    level_->listSong = {Song("w1-a", "Song A", 1, "mira"), Song("w1-b", "Song B", 1, "mira"),
                        Song("w2-a", "Alpha", 2, "orin"), Song("w2-b", "Beta", 2, "orin"),
                        Song("w2-c", "Gamma", 2, "orin")};
    level_->weeksInfo = {Week(1), Week(2), Week(3)};
    level_->gameMode = GameMode::StoryMode;
    level_->gameDifficultMode = DifficultMode::normal;
    level_->currentSongId = 1;
    level_->currentWeek = 1;
    level_->weekScore = 1234567;
    level_->isTryWeek = false;
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = GameResultType::WIN;
    record->ratingFC = "FC";
    record->matchRecorder = std::make_shared<MatchRecorder>();
  }

  static SongPtr Song(const std::string& id, const std::string& name, int week, const std::string& singer) {
    auto song = std::make_shared<tapline::Song>();
    song->id = id;
    song->songName = name;
    song->singer = singer;
    song->week = week;
    song->weekId = "week" + std::to_string(week);
    return song;
  }
  static WeekInfo Week(int week) {
    WeekInfo info;
    info.week = week;
    info.weekId = "week" + std::to_string(week);
    return info;
  }
  // Opens the result scene and moves on to the week-clear panel; returns it.
  VantorWeekClear* ShowPanel() {
    Open(SceneController::SCENE_GAME_RESULT());
    Step(2);
    GameResultSceneController::ins->OnBtnNextClick();
    return engine::FindObjectOfType<VantorWeekClear>();
  }
  std::string Text(VantorWeekClear* panel) { return panel->txtResult->Text(); }

  LevelController* level_ = nullptr;
};

TEST_F(WeekClear, TellsTheWeekInStagesAndUnlocksTheNextWeekAtTwoAndAHalfSeconds) {
  VantorWeekClear* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  Step(54);  // 0.9 s
  EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-week1-StoryMode", 0), 1) << "stored at the first start";
  EXPECT_EQ(Text(panel), "");
  Step(40);  // 1.57 s
  EXPECT_EQ(Text(panel), "MIRA - NORMAL");
  EXPECT_EQ(ConfirmSounds(), 1);
  Step(30);  // 2.07 s
  EXPECT_EQ(Text(panel), "MIRA - NORMAL\nScore:1,234,567 - <color=#FBEF73>High score: 1,234,567</color>");
  EXPECT_FALSE(panel->gUnlockWeek->ActiveSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 0);
  Step(30);  // 2.57 s
  EXPECT_TRUE(panel->gUnlockWeek->ActiveSelf());
  EXPECT_EQ(panel->txtResult2->Text(), "<color=#FBEF73>ORIN</color>\nAlpha - Beta - Gamma");
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 1);
  EXPECT_TRUE(panel->coinRewardInfo->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(panel->sequenceDone);
  Step(40);
  EXPECT_TRUE(panel->sequenceDone);

  // Shown again once finished: nothing starts, the texts stay.
  const std::string shown = Text(panel);
  panel->GetGameObject()->SetActive(false);
  panel->GetGameObject()->SetActive(true);
  Step(30, 0.1);
  EXPECT_EQ(Text(panel), shown);
}

TEST_F(WeekClear, TheBranchFollowsTheNextWeek) {
  struct Row {
    const char* name;
    std::function<void(LevelController&)> setUp;
    bool unlocks;
  };
  const std::vector<Row> rows = {
      {"already unlocked", [](LevelController&) { PlayerPrefs::SetInt("WeekUnlock-week2-StoryMode", 1); },
       false},
      {"next week without songs",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {"week3"}, {}, {"week3"}}};
       },
       false},
      {"no week can be unlocked",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {"week2"}, {}, {}}};
       },
       false},
      {"try week", [](LevelController& level) { level.isTryWeek = true; }, false},
      {"listed next week",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {}, {}, {"week2"}}};
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerPrefs::DeleteAll();
    level_->listWeekRelationships.clear();
    level_->isTryWeek = false;
    row.setUp(*level_);
    const bool tryWeek = level_->isTryWeek;
    VantorWeekClear* panel = ShowPanel();
    Step(40, 0.1);
    EXPECT_TRUE(panel->sequenceDone);
    EXPECT_EQ(panel->gUnlockWeek->ActiveSelf(), row.unlocks);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0) == 1,
              row.unlocks || std::string(row.name) == "already unlocked");
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week3-StoryMode", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-week1-StoryMode", 0), tryWeek ? 0 : 1);
  }
}

TEST_F(WeekClear, TheScoreLineShowsTheStoredBestWhenItIsHigher) {
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, "week-week1", 2000000);
  level_->weekScore = 1500;
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  EXPECT_NE(Text(panel).find("Score:1,500 - <color=#FBEF73>High score: 2,000,000</color>"), std::string::npos)
      << Text(panel);
}

TEST_F(WeekClear, NoCoinSystemHidesTheCoinReward) {
  ConfigOverride coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  EXPECT_FALSE(panel->coinRewardInfo->GetGameObject()->ActiveSelf());
}

TEST_F(WeekClear, HomePaysTheShownBonusOnceAndLeavesForModeSelect) {
  PlayerDataStore::SetCoins(0);
  const int bonus = level_->GetCoinBonusWhenClearWeek();
  ASSERT_GT(bonus, 0);
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  panel->OnBtnHomeClick();
  panel->OnBtnHomeClick();
  EXPECT_EQ(PlayerDataStore::GetCoins(), bonus);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), bonus);
}

TEST_F(WeekClear, LeavingBeforeTheEndKeepsTheUnlock) {
  VantorWeekClear* panel = ShowPanel();
  Step(60 * 2 + 40);
  panel->OnBtnHomeClick();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 1);
}

TEST(WeekClearNames, JoinInOrderWithoutATrailingSeparator) {
  auto song = [](const std::string& name) {
    auto s = std::make_shared<Song>();
    s->songName = name;
    return s;
  };
  EXPECT_EQ(VantorWeekClear::JoinSongNames({song("A"), song("B"), song("C")}), "A - B - C");
  EXPECT_EQ(VantorWeekClear::JoinSongNames({song("Solo")}), "Solo");
  EXPECT_EQ(VantorWeekClear::JoinSongNames({}), "");
}

}  // namespace
}  // namespace tapline::testing
