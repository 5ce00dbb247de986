#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"

namespace tapline {
namespace {

// The mode select at 9:16 and 16:9: the main view's buttons sit apart on screen, and its difficulty
// selector stays in sight, untouched by them and by the story screen drawn over them. The frames are kept
// for review.
class ModeSelectLayoutTest : public testing::ShapedSceneTest {
 protected:
  ModeSelectLayoutTest() : ShapedSceneTest("mode_select") {}
  static engine::RectTransform* RectOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? engine::RectTransform::Of(*object) : nullptr;
  }
  static bool Overlap(engine::RectTransform& a, engine::RectTransform& b) {
    const auto ca = a.GetWorldCorners();
    const auto cb = b.GetWorldCorners();
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
  }
  void ExpectClearOf(engine::RectTransform& selector, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      engine::RectTransform* other = RectOf(names[i]);
      ASSERT_NE(other, nullptr) << names[i];
      EXPECT_FALSE(Overlap(selector, *other)) << names[i];
    }
  }
};

TEST_P(ModeSelectLayoutTest, TheDifficultySelectorShowsOnTheMainViewAndOverTheStoryScreen) {
  // The gacha's tile shows while a gacha is open.
  testing::ConfigOverride<int> gacha(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  // The running event's tile shows.
  testing::ConfigOverride<int> banner{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_NO_FATAL_FAILURE(StepUntilOverlayGone());
  Render("main_view");
  SelectMode* selector = ModeSelectController::ins->selectMode.Get();
  ASSERT_NE(selector, nullptr);
  engine::RectTransform& rect = *engine::RectTransform::Of(*selector->GetGameObject());
  static constexpr const char* kMainView[] = {
      "BtnStoryMode",     "BtnFreePlay",     "BtnStart",      "BtnPractice",    "BtnHome",
      "BtnLeaderboard",   "BtnPPRanking",    "BtnCustomise",  "SwapCharacter",  "BtnCharacterTest",
      "BtnAchievements",  "BtnGacha",        "BtnNoteUpMode", "BtnShooterMode", "BtnHopBallMode",
      "BtnTwoPlayerMode", "BtnRegularEvent", "BtnChallenge"};
  ExpectClearOf(rect, kMainView, std::size(kMainView));
  // The main view's buttons sit apart, each whole on screen.
  for (size_t i = 0; i < std::size(kMainView); ++i) {
    testing::ExpectOnScreen(engine::GameObject::Find(kMainView[i]));
    for (size_t j = i + 1; j < std::size(kMainView); ++j)
      EXPECT_FALSE(Overlap(*RectOf(kMainView[i]), *RectOf(kMainView[j])))
          << kMainView[i] << " " << kMainView[j];
  }

  engine::GameObject::Find("BtnStoryMode")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(2);
  Render("story");
  engine::GameObject* story = ModeSelectController::ins->weekSelect.Get();
  ASSERT_TRUE(story->ActiveInHierarchy());
  EXPECT_GT(selector->GetTransform()->GetSiblingIndex(), story->GetTransform()->GetSiblingIndex())
      << "drawn over the story screen";
  static constexpr const char* kStory[] = {"ModList", "BtnBack", "BtnStartWeek", "WeekItemHolder"};
  ExpectClearOf(rect, kStory, std::size(kStory));
  EXPECT_TRUE(selector->GetGameObject()->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ModeSelectLayoutTest, testing::PortraitAndLandscape(), testing::ShapeName);

}  // namespace
}  // namespace tapline
