// The mode select's achievement centre over the built-in collection, as a player reaches it by clicks: drawn
// offscreen at 9:16 and 16:9 with a collected row first and unlocked, an unearned one under its lock and blur
// at "1 / 3" with a third-filled bar, reward lines and a second icon; then the road from a song row to the
// free-play list searching that song and from the week row to the week select at week 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

class AchievementCenterTest : public ShapedSceneTest {
 protected:
  AchievementCenterTest() : ShapedSceneTest("achievements") {}

  // From Home by clicks: Start, then the Achievements tile.
  void OpenCentre() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    // Until the loading overlay has gone.
    Step(90);
    ASSERT_NO_FATAL_FAILURE(TapAchievements());
  }
  void TapAchievements() {
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnAchievements"));
    Step();
    ASSERT_TRUE(Centre()->GetGameObject()->ActiveInHierarchy());
  }
  static AchievementCenterController* Centre() { return ModeSelectController::ins->achievement.Get(); }
  static std::vector<AchievementItemController*> Rows() {
    std::vector<AchievementItemController*> rows;
    for (engine::Transform* child : Centre()->achievementListController->achievementContainer->Children())
      if (auto* row = child->GetGameObject()->GetComponent<AchievementItemController>()) rows.push_back(row);
    return rows;
  }
  static AchievementItemController* RowOf(const std::string& id) {
    for (AchievementItemController* row : Rows())
      if (row->ShownAchievement()->Id() == id) return row;
    return nullptr;
  }
  void TapRow(const std::string& id) {
    AchievementItemController* row = RowOf(id);
    ASSERT_NE(row, nullptr) << id;
    GameObject* view = Centre()->achievementListController->GetGameObject();
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(), *view));
    ASSERT_TRUE(engine::testing::Tap(*world_, row->GetGameObject()));
    Step(2);
  }
};

TEST_P(AchievementCenterTest, CollectedRowsFirstUnlockedThenUnearnedOnesUnderLockWithTheirProgress) {
  engine::PlayerPrefs::SetInt("AchievementStorage_Collected_first_lost_song", 1);
  engine::PlayerPrefs::SetInt("AchievementCounterKey_three_free_play_wins", 1);
  ASSERT_NO_FATAL_FAILURE(OpenCentre());
  const engine::Image frame = Render("centre");
  std::vector<std::string> ids;
  for (AchievementItemController* row : Rows()) ids.push_back(row->ShownAchievement()->Id());
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ(ids.front(), "first_lost_song") << "the collected row first";

  AchievementItemController* done = RowOf("first_lost_song");
  EXPECT_FALSE(done->locked->ActiveSelf());
  EXPECT_FALSE(done->blur->ActiveSelf());
  EXPECT_FALSE(done->progressContainer->ActiveSelf());
  AchievementItemController* counting = RowOf("three_free_play_wins");
  ASSERT_NE(counting, nullptr);
  EXPECT_TRUE(counting->locked->ActiveSelf());
  EXPECT_TRUE(counting->blur->ActiveSelf());
  ASSERT_TRUE(counting->progressContainer->ActiveSelf());
  EXPECT_EQ(counting->txtProgressDetail->Text(), "1 / 3");
  EXPECT_NEAR(counting->progress->FillAmount(), 1.0f / 3, 1e-6f);
  AchievementItemController* song = RowOf("win_dawn_run");
  ASSERT_NE(song, nullptr);
  EXPECT_TRUE(song->secondaryIcon->GetGameObject()->ActiveSelf());

  GameObject* view = Centre()->achievementListController->GetGameObject();
  const engine::Rect list = ScreenRectOf(view);
  for (AchievementItemController* row : {done, counting, song}) {
    SCOPED_TRACE(row->ShownAchievement()->Id());
    EXPECT_EQ(row->txtReward->Text().rfind("Reward:\n", 0), 0u) << row->txtReward->Text();
    const engine::Rect rect = ScreenRectOf(row->GetGameObject());
    if (rect.y < list.y || rect.y + rect.height > list.y + list.height) continue;  // scrolled below
    ExpectOnScreen(row->GetGameObject());
    for (engine::UiText* label : {row->txtTitle.Get(), row->txtContent.Get(), row->txtReward.Get()})
      EXPECT_GT(Lit(frame, label->GetGameObject()), 10) << label->GetGameObject()->Name();
    // An earned medal in its colours under its seal; an unearned one frosted over within its ring, the
    // row's frame showing in the box's corners, and no seal.
    EXPECT_EQ(row->badge->ActiveSelf(), !row->blur->ActiveSelf());
    if (row->blur->ActiveSelf()) {
      EXPECT_GT(Lit(frame, row->blur.Get()), 30);
      const engine::Rect box = ScreenRectOf(row->blur.Get());
      const float corner = box.width * 0.12f;
      for (const float x : {box.x, box.x + box.width - corner})
        EXPECT_EQ(engine::testing::PixelsIn(frame, engine::Rect{x, box.y, corner, corner},
                                            [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; }),
                  0)
            << "frost in the icon box's corner";
    } else {
      EXPECT_GT(Coloured(frame, row->icon->GetGameObject()), 30);
    }
    EXPECT_FALSE(Overlap(row->txtTitle->GetGameObject(), row->txtContent->GetGameObject()));
    EXPECT_FALSE(Overlap(row->txtContent->GetGameObject(), row->txtReward->GetGameObject()));
    if (row->secondaryIcon->GetGameObject()->ActiveSelf()) {
      EXPECT_GT(Coloured(frame, row->secondaryIcon->GetGameObject()), 30);
      EXPECT_FALSE(Overlap(row->secondaryIcon->GetGameObject(), row->txtTitle->GetGameObject()));
    }
    if (row->progressContainer->ActiveSelf()) {
      EXPECT_GT(Lit(frame, row->txtProgressDetail->GetGameObject()), 10);
    }
  }
  const std::vector<AchievementItemController*> rows = Rows();
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    EXPECT_FALSE(Overlap(rows[i]->GetGameObject(), rows[i + 1]->GetGameObject()));
}

TEST_P(AchievementCenterTest, ASongRowOpensTheFreePlaySearchAndTheWeekRowTheWeekSelectAtItsWeek) {
  ASSERT_NO_FATAL_FAILURE(OpenCentre());
  ASSERT_NO_FATAL_FAILURE(TapRow("win_dawn_run"));
  EXPECT_FALSE(Centre()->GetGameObject()->ActiveInHierarchy()) << "the centre hides";
  FreePlayController* freePlay = ModeSelectController::ins->freePlayController.Get();
  ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
  Step(30);
  EXPECT_EQ(freePlay->listSongController->searchText, "Dawn Run");

  // Back on the main view, the centre again and the story week's row.
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
  // Until the loading overlay has gone.
  Step(90);
  ASSERT_NO_FATAL_FAILURE(TapAchievements());
  LevelController::ins->currentWeek = 3;
  ASSERT_NO_FATAL_FAILURE(TapRow("clear_week_one"));
  EXPECT_FALSE(Centre()->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(ModeSelectController::ins->weekSelect->ActiveInHierarchy());
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryMode);
  EXPECT_EQ(LevelController::ins->currentWeek, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AchievementCenterTest, PortraitAndLandscape(), ShapeName);
INSTANTIATE_TEST_SUITE_P(Phone, AchievementCenterTest, ::testing::Values(ScreenShape{"phone", 540, 960}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
