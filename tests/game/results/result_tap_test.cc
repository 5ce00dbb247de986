// The result screen of a won free-play song, as a player taps it on a 540 × 960 phone: the recommended
// rows, their leaderboard buttons and the coin unlock of the next song.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/store_review.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

class ResultTapTest : public MenuTapTest {
 protected:
  ResultTapTest() { engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>()); }

  VantorGameResult* ShowWonResult(int index, int nextPrice = 0) {
    OpenWonResult(index, nextPrice);
    return engine::FindObjectOfType<VantorGameResult>();
  }
  // The game's window, the phone shapes and two wide windows, each with the strip up.
  static constexpr Ratio kShapes[] = {{"window_540x960", 540, 960},
                                      {"r9x16", 720, 1280},
                                      {"r9x19_5", 720, 1560},
                                      {"r16x9", 1280, 720},
                                      {"r16x9_small", 960, 540}};
  // A won result at `shape` whose play earned coins, so that their panel shows under the lines.
  VantorGameResult* ShowCoinResultAt(const Ratio& shape) {
    UseRatio(shape);
    DataTransaction::Instance()->coinBonus = 12;
    return ShowWonResult(1);
  }
  // The won play also completes achievements, whose reward popup would cover the panel 4 s in.
  ConfigOverride<int> noAchievementRewards{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};

  static std::vector<SongUI*> RecommendedRows(VantorGameResult& panel) {
    std::vector<SongUI*> rows;
    for (engine::Transform* child : panel.container->Children())
      if (auto* row = child->GetGameObject()->GetComponent<SongUI>();
          row && child->GetGameObject()->ActiveSelf())
        rows.push_back(row);
    return rows;
  }
};

TEST_F(ResultTapTest, RecommendedRowsFitAndPlayAndTheirTopButtonShowsOnlyWhenItActs) {
  VantorGameResult* panel = ShowWonResult(1);
  ASSERT_NE(panel, nullptr);
  const std::vector<SongUI*> rows = RecommendedRows(*panel);
  ASSERT_FALSE(rows.empty()) << "songs are recommended";
  for (SongUI* row : rows) {
    SCOPED_TRACE(row->songID);
    engine::GameObject* view = panel->container->Parent()->GetGameObject();
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(), *view));
    EXPECT_TRUE(Reachable(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
    EXPECT_FALSE(row->songLeaderboardButton->GetGameObject()->ActiveInHierarchy())
        << "the leaderboards are off: no dead Top button";
  }
  const std::string chosen = rows.front()->songID;
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *rows.front()->GetGameObject(),
                                              *panel->container->Parent()->GetGameObject()));
  ASSERT_TRUE(Tap(rows.front()->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, chosen);
}

// With the play's coins shown in their panel under the column, the column ends above the panel, and each
// row scrolls into view and takes a tap at its play button, at every shape with the strip up.
TEST_F(ResultTapTest, EveryRecommendedRowShowsWholeAboveTheCoinPanel) {
  for (const Ratio& ratio : kShapes) {
    SCOPED_TRACE(ratio.name);
    VantorGameResult* panel = ShowCoinResultAt(ratio);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* coins = panel->coinRewardInfo->GetGameObject();
    ASSERT_TRUE(coins->ActiveInHierarchy()) << "the coin panel shows";
    ASSERT_TRUE(engine::FindObjectOfType<AdPanelView>()->bannerStrip->ActiveInHierarchy()) << "the strip";
    engine::GameObject* view = panel->container->Parent()->GetGameObject();
    const engine::Rect shown = engine::testing::WholeScreenRect(*view);
    const engine::Rect coinPanel = engine::testing::WholeScreenRect(*coins);
    EXPECT_GE(shown.y, coinPanel.YMax() - 0.5f) << "the column ends above the coin panel";
    const std::vector<SongUI*> rows = RecommendedRows(*panel);
    ASSERT_GE(rows.size(), 5u);
    for (SongUI* row : rows) {
      SCOPED_TRACE(row->songID);
      ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(), *view));
      // Scrolled as a player leaves it, to a tenth of its height; what shows lies clear of the coin panel.
      const engine::Rect whole = engine::testing::WholeScreenRect(*row->GetGameObject());
      EXPECT_GE(whole.y, shown.y - whole.height / 10) << "the row's foot shows";
      EXPECT_LE(whole.YMax(), shown.YMax() + whole.height / 10) << "the row's top shows";
      EXPECT_TRUE(Reachable(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
    }
    engine::testing::CaptureFrame(*world_, "result_rows", ratio.name);
  }
}

// The won result as the player reads it at each shape with the strip up: every label whole in its box and
// clear of the others (the title line, the score and its high-score mark), and the judgement lines ending
// above the coin panel.
TEST_F(ResultTapTest, TheResultLinesReadWholeAndClearOfTheCoinPanel) {
  for (const Ratio& ratio : kShapes) {
    SCOPED_TRACE(ratio.name);
    VantorGameResult* panel = ShowCoinResultAt(ratio);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gNewHighScore->ActiveInHierarchy()) << "a first win marks its score";
    engine::GameObject& root = *panel->GetGameObject();
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
    for (const std::string& cut : engine::testing::CutLabels(root)) ADD_FAILURE() << cut;
    const engine::Rect coinPanel = engine::testing::WholeScreenRect(*panel->coinRewardInfo->GetGameObject());
    int judgementLabels = 0;
    for (const auto& [label, ink] : engine::testing::LabelInk(root)) {
      if (label.find("/TxtResult") == std::string::npos) continue;
      ++judgementLabels;
      EXPECT_GE(ink.y, coinPanel.YMax()) << label << " ends above the coin panel";
    }
    EXPECT_EQ(judgementLabels, 2) << "the judgement names and their numbers show";
    engine::testing::CaptureFrame(*world_, "result_lines", ratio.name);
  }
}

TEST_F(ResultTapTest, UnlockingTheNextSongByCoinsShowsTheCoinsLeftAtOnce) {
  ConfigOverride<int> adsToUnlock(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 2);
  PlayerDataStore::SetCoins(5000);
  VantorGameResult* panel = ShowWonResult(1, 300);
  ASSERT_NE(panel, nullptr);
  engine::GameObject* counter = engine::GameObject::Find("CoinCounter");
  ASSERT_NE(counter, nullptr);
  engine::UiText* coins =
      counter->GetTransform()->Find("TxtCoins")->GetGameObject()->GetComponent<engine::UiText>();
  EXPECT_EQ(coins->Text(), "5000");
  ASSERT_TRUE(Tap(panel->btnUnlockByCoinAndNext.Get()));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 4700) << "the price was paid";
  EXPECT_EQ(coins->Text(), "4700") << "the counter follows";
}

// The high-score mark: a score equal to the best shows it (the play may have stored it already), a first
// play that scored nothing does not.
TEST_F(ResultTapTest, TheNewHighScoreMarkNeedsAScore) {
  struct Row {
    const char* name;
    GameResultType result;
    int stored, score;
    bool shown;
  };
  const Row rows[] = {
      {"a first loss at 0", GameResultType::LOSE, 0, 0, false},
      {"a first win at 0", GameResultType::WIN, 0, 0, false},
      {"a loss above the best", GameResultType::LOSE, 500, 600, true},
      {"a win equal to the best", GameResultType::WIN, 500, 500, true},
      {"a win below the best", GameResultType::WIN, 500, 300, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(3);
    const std::string id = LevelController::ins->listSong[1]->id;
    if (row.stored > 0) {
      ASSERT_TRUE(PlayerDataStore::TrySetHighScore(GameMode::FreePlay, id, row.stored));
    }
    OpenResult(1, row.result, row.score);
    auto* panel = engine::FindObjectOfType<VantorGameResult>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gNewHighScore->ActiveInHierarchy(), row.shown);
  }
}

}  // namespace
}  // namespace tapline::testing
