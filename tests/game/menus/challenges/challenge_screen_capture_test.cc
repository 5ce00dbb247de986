// The shipped road map and a step's detail panel as the player sees them, opened from the mode select by
// taps, rendered offscreen at 9:16 and 16:9: ink in each named widget, labels that read cleanly, the
// screen's parts and the map's cells apart and on screen, and the map's last cell reached by dragging the
// map. The frames are kept in the test's temporary folder for review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

class ChallengeScreenCapture : public ShapedSceneTest {
 protected:
  ChallengeScreenCapture() : ShapedSceneTest("challenges") {}
  ~ChallengeScreenCapture() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  // Pixels of the rect unlike the screen's background: something is drawn there.
  static int InkIn(const engine::Image& frame, GameObject& object) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(object), [](const uint8_t* p) {
      return std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 36) > 60;
    });
  }
  // The widget shows whole, up and down, inside the map's view.
  static bool InView(GameObject& object, GameObject& view) {
    const engine::Rect outer = ScreenRectOf(&view);
    const engine::Rect inner = ScreenRectOf(&object);
    return inner.y >= outer.y - 0.5f && inner.y + inner.height <= outer.y + outer.height + 0.5f;
  }
  static void ExpectApart(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t j = i + 1; j < objects.size(); ++j)
        EXPECT_FALSE(Overlap(objects[i], objects[j])) << objects[i]->Name() << " " << objects[j]->Name();
  }
};

TEST_P(ChallengeScreenCapture, TheRoadMapAndAStepsPanelDrawEveryPart) {
  // One step passed by a play and one by an ad, so both marks, an open fork and a lock after it show.
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOver_opening_act_breeze_score", 1);
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOver_opening_act_drift_no_miss", 1);
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOverByAds_opening_act_drift_no_miss", 1);
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);  // which opens the challenges
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnChallenge"));
  ASSERT_NO_FATAL_FAILURE(StepUntilOverlayGone());
  auto* screen = engine::FindObjectOfType<ChallengeController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  const engine::Image map = Render("road_map");

  GameObject* view = screen->scrollContainer->GetGameObject();
  GameObject* title = screen->GetTransform()->Find("Title")->GetGameObject();
  GameObject* back = screen->GetTransform()->Find("BtnMapBack")->GetGameObject();
  for (GameObject* part : {title, view, back}) {
    ExpectOnScreen(part);
    EXPECT_GT(InkIn(map, *part), 150) << part->Name();
  }
  ExpectApart({title, view, back});

  const std::vector<ChallengeItemController*> cells =
      screen->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>();
  std::vector<std::string> ids;
  std::vector<GameObject*> cellObjects;
  for (ChallengeItemController* cell : cells) {
    ids.push_back(cell->Id());
    cellObjects.push_back(cell->GetGameObject());
  }
  ASSERT_EQ(ids, (std::vector<std::string>{"opening_act", "tide_trail", "glow_finale", "ember_gate"}));
  ExpectApart(cellObjects);
  // The cells inside the map's view are drawn, and none is cut at the view's sides.
  const engine::Rect viewRect = ScreenRectOf(view);
  int seen = 0;
  for (ChallengeItemController* cell : cells) {
    SCOPED_TRACE(cell->Id());
    const engine::Rect rect = ScreenRectOf(cell->GetGameObject());
    EXPECT_GE(rect.x, viewRect.x - 0.5f);
    EXPECT_LE(rect.x + rect.width, viewRect.x + viewRect.width + 0.5f);
    if (!InView(*cell->GetGameObject(), *view)) continue;
    ++seen;
    EXPECT_GT(InkIn(map, *cell->GetGameObject()), 500);
    for (ChallengeAchievementItemController* row :
         cell->GetGameObject()->GetComponentsInChildren<ChallengeAchievementItemController>()) {
      if (InView(*row->icon->GetGameObject(), *view)) {
        EXPECT_GT(InkIn(map, *row->icon->GetGameObject()), 200) << row->Step()->id;
      }
      EXPECT_NE(row->txtTitle->Text(), "");
    }
  }
  EXPECT_GE(seen, 3) << "the start and its fork show at once";
  EXPECT_TRUE(cells[2]->lockObject->ActiveSelf()) << "nothing of its way is passed";
  EXPECT_FALSE(cells[1]->lockObject->ActiveSelf());
  EXPECT_FALSE(cells[3]->lockObject->ActiveSelf());
  EXPECT_EQ(engine::testing::LabelProblems(*screen->GetGameObject()), std::vector<std::string>{});

  // The locked cell at the end of the road, dragged into sight.
  GameObject* last = cells[2]->GetGameObject();
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *last, *view));
  const engine::Image scrolled = Render("road_map_scrolled");
  EXPECT_TRUE(InView(*last, *view));
  EXPECT_GT(InkIn(scrolled, *cells[2]->lockObject.Get()), 200);
  EXPECT_EQ(engine::testing::LabelProblems(*screen->GetGameObject()), std::vector<std::string>{});

  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *cells[0]->GetGameObject(), *view));
  ChallengeAchievementItemController* row =
      cells[0]->GetGameObject()->GetComponentsInChildren<ChallengeAchievementItemController>().at(1);
  ASSERT_TRUE(engine::testing::Tap(*world_, row->GetGameObject()));
  ChallengeAchievementDetail* panel = screen->challengeAchievementDetail.Get();
  ASSERT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
  const engine::Image detail = Render("step_detail");
  for (GameObject* part : {panel->txtTitle->GetGameObject(), panel->txtDescription->GetGameObject(),
                           panel->imgIcon->GetGameObject(), panel->gameDificultModeNormal.Get(),
                           panel->noteDownButton->GetGameObject(), panel->adsIcon.Get()}) {
    SCOPED_TRACE(part->Name());
    ExpectOnScreen(part);
    EXPECT_GT(InkIn(detail, *part), 150);
  }
  GameObject* box = panel->GetTransform()->Find("Box")->GetGameObject();
  ExpectOnScreen(box);
  ExpectApart({panel->txtTitle->GetGameObject(), panel->imgIcon->GetGameObject(),
               panel->txtDescription->GetGameObject(), panel->noteDownButton->GetGameObject(),
               box->GetTransform()->Find("BtnPlay")->GetGameObject(),
               box->GetTransform()->Find("BtnClose")->GetGameObject()});
  EXPECT_TRUE(panel->adsIcon->ActiveSelf()) << "the step was passed by an ad";
  EXPECT_EQ(engine::testing::LabelProblems(*panel->GetGameObject()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChallengeScreenCapture, PortraitAndLandscape(), ShapeName);

}  // namespace
}  // namespace tapline::testing
