// The shipped road map and a step's detail panel as the player sees them, opened from the mode select by
// taps, rendered offscreen at 9:16 and 16:9: ink in each named widget, labels that read cleanly, and the
// map's cells apart. The frames are kept in the test's temporary folder for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

class ChallengeScreenCapture : public SceneSwitchTest, public ::testing::WithParamInterface<Shape> {
 protected:
  ChallengeScreenCapture() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~ChallengeScreenCapture() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  engine::Image Render(const std::string& what) {
    Step();
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "challenges", what + "_" + GetParam().name);
  }
  // Pixels of the rect unlike the screen's background: something is drawn there.
  static int InkIn(const engine::Image& frame, engine::GameObject& object) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(object), [](const uint8_t* p) {
      return std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 36) > 60;
    });
  }
  static bool Overlap(engine::RectTransform& a, engine::RectTransform& b) {
    const auto ca = a.GetWorldCorners();
    const auto cb = b.GetWorldCorners();
    return ca[0].x < cb[2].x - 0.5f && cb[0].x < ca[2].x - 0.5f && ca[0].y < cb[2].y - 0.5f &&
           cb[0].y < ca[2].y - 0.5f;
  }
};

TEST_P(ChallengeScreenCapture, TheRoadMapAndAStepsPanelDrawEveryPart) {
  // One step passed by a play and one by an ad, so both marks, an open fork and a lock after it show.
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOver_opening_act_breeze_score", 1);
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOver_opening_act_drift_no_miss", 1);
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOverByAds_opening_act_drift_no_miss", 1);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnChallenge"));
  Step(3);
  auto* screen = engine::FindObjectOfType<ChallengeController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  const engine::Image map = Render("road_map");

  const std::vector<ChallengeItemController*> cells =
      screen->rootContainer->GetGameObject()->GetComponentsInChildren<ChallengeItemController>();
  std::vector<std::string> ids;
  for (ChallengeItemController* cell : cells) ids.push_back(cell->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"opening_act", "tide_trail", "glow_finale", "ember_gate"}));
  // The cells inside the map's view (all of them on a portrait screen) are drawn.
  engine::RectTransform& view = *engine::RectTransform::Of(*screen->scrollContainer->GetGameObject());
  const auto inView = [&view](engine::GameObject& object) {
    const auto outer = view.GetWorldCorners();
    const auto inner = engine::RectTransform::Of(object)->GetWorldCorners();
    return inner[0].y >= outer[0].y && inner[2].y <= outer[2].y;
  };
  int seen = 0;
  for (ChallengeItemController* cell : cells) {
    SCOPED_TRACE(cell->Id());
    if (!inView(*cell->GetGameObject())) continue;
    ++seen;
    EXPECT_GT(InkIn(map, *cell->GetGameObject()), 500);
    for (ChallengeAchievementItemController* row :
         cell->GetGameObject()->GetComponentsInChildren<ChallengeAchievementItemController>()) {
      if (inView(*row->icon->GetGameObject()))
        EXPECT_GT(InkIn(map, *row->icon->GetGameObject()), 200) << row->Step()->id;
      EXPECT_NE(row->txtTitle->Text(), "");
    }
  }
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      EXPECT_FALSE(Overlap(*engine::RectTransform::Of(*cells[i]->GetGameObject()),
                           *engine::RectTransform::Of(*cells[j]->GetGameObject())))
          << ids[i] << " " << ids[j];
  EXPECT_GE(seen, GetParam().height > GetParam().width ? 4 : 1);
  EXPECT_TRUE(cells[2]->lockObject->ActiveSelf()) << "nothing of its way is passed";
  EXPECT_FALSE(cells[1]->lockObject->ActiveSelf());
  EXPECT_FALSE(cells[3]->lockObject->ActiveSelf());
  if (inView(*cells[2]->GetGameObject())) EXPECT_GT(InkIn(map, *cells[2]->lockObject.Get()), 200);
  EXPECT_EQ(engine::testing::LabelProblems(*screen->GetGameObject()), std::vector<std::string>{});

  ChallengeAchievementItemController* row =
      cells[0]->GetGameObject()->GetComponentsInChildren<ChallengeAchievementItemController>().at(1);
  ASSERT_TRUE(engine::testing::Tap(*world_, row->GetGameObject()));
  ChallengeAchievementDetail* panel = screen->challengeAchievementDetail.Get();
  ASSERT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
  const engine::Image detail = Render("step_detail");
  for (engine::GameObject* part : {panel->txtTitle->GetGameObject(), panel->txtDescription->GetGameObject(),
                                   panel->imgIcon->GetGameObject(), panel->gameDificultModeNormal.Get(),
                                   panel->noteDownButton->GetGameObject(), panel->adsIcon.Get()}) {
    SCOPED_TRACE(part->Name());
    EXPECT_GT(InkIn(detail, *part), 150);
  }
  EXPECT_TRUE(panel->adsIcon->ActiveSelf()) << "the step was passed by an ad";
  EXPECT_EQ(engine::testing::LabelProblems(*panel->GetGameObject()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChallengeScreenCapture,
                         ::testing::Values(Shape{"portrait", 360, 640}, Shape{"landscape", 640, 360}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tapline::testing
