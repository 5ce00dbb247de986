#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

// The mode select at 9:16: its difficulty selector stays in sight, untouched by the main view's buttons and
// by the story screen drawn over them.
class ModeSelectLayoutTest : public testing::SceneSwitchTest {
 protected:
  ModeSelectLayoutTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(360, 640);
  }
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

TEST_F(ModeSelectLayoutTest, TheDifficultySelectorShowsOnTheMainViewAndOverTheStoryScreen) {
  // The gacha's tile shows while a gacha is open.
  testing::ConfigOverride<int> gacha(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  // The running event's tile shows.
  testing::ConfigOverride<int> banner{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  engine::Canvas::ForceUpdateCanvases();
  SelectMode* selector = ModeSelectController::ins->selectMode.Get();
  ASSERT_NE(selector, nullptr);
  engine::RectTransform& rect = *engine::RectTransform::Of(*selector->GetGameObject());
  static constexpr const char* kMainView[] = {
      "BtnStoryMode",     "BtnFreePlay",     "BtnStart",      "BtnPractice",    "BtnHome",
      "BtnLeaderboard",   "BtnPPRanking",    "BtnCustomise",  "SwapCharacter",  "BtnCharacterTest",
      "BtnAchievements",  "BtnGacha",        "BtnNoteUpMode", "BtnShooterMode", "BtnHopBallMode",
      "BtnTwoPlayerMode", "BtnRegularEvent", "BtnChallenge"};
  ExpectClearOf(rect, kMainView, std::size(kMainView));
  // The main view's buttons sit apart.
  for (size_t i = 0; i < std::size(kMainView); ++i)
    for (size_t j = i + 1; j < std::size(kMainView); ++j)
      EXPECT_FALSE(Overlap(*RectOf(kMainView[i]), *RectOf(kMainView[j])))
          << kMainView[i] << " " << kMainView[j];

  engine::GameObject::Find("BtnStoryMode")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(2);
  engine::Canvas::ForceUpdateCanvases();
  engine::GameObject* story = ModeSelectController::ins->weekSelect.Get();
  ASSERT_TRUE(story->ActiveInHierarchy());
  EXPECT_GT(selector->GetTransform()->GetSiblingIndex(), story->GetTransform()->GetSiblingIndex())
      << "drawn over the story screen";
  static constexpr const char* kStory[] = {"ModList", "BtnBack", "BtnStartWeek", "WeekItemHolder"};
  ExpectClearOf(rect, kStory, std::size(kStory));
  EXPECT_TRUE(selector->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace tapline
