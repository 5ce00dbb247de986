// The developer's buttons of debug mode as a player with debug mode on meets them, the strip up: the mode
// select's "Tests" and the console's ">_" take taps at their centres and leave the buttons of every screen
// under them reachable at theirs; a screen or popup over the mode select covers "Tests" and takes its taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/debug_mode_steps.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class DebugBarReachTest : public MenuTapTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  DebugBarReachTest() {
    UseRatio(GetParam());
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>());
  }
  ~DebugBarReachTest() override { PlayerDataStore::IsDebugMode = false; }

  // The first control named `name` under `root`.
  static engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>())
      if (button->GetGameObject()->Name() == name) return button->GetGameObject();
    return nullptr;
  }
  // What a tap at the centre of the part of `widget` on screen hits first.
  static engine::GameObject* HitAtCentreOf(engine::GameObject& widget) {
    const std::optional<engine::Rect> shown = engine::testing::VisibleScreenRect(widget);
    if (!shown) return nullptr;
    const auto hits = engine::EventSystem::Current().RaycastAll(shown->Center());
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }
  void Capture(const std::string& name) {
    engine::testing::CaptureFrame(*world_, "debug_bar", std::string(GetParam().name) + "_" + name);
  }
};

TEST_P(DebugBarReachTest, TheDebugButtonsCoverNoControlAndAScreenOverTheModeSelectCoversTests) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  ASSERT_TRUE(TurnDebugModeOnFromSettings(*world_));
  TapIntoModeSelect();
  Step(10);
  engine::GameObject* tests = engine::GameObject::Find("BtnTestScenes");
  ASSERT_NE(tests, nullptr);
  EXPECT_TRUE(Reachable(tests));
  EXPECT_TRUE(Reachable("BtnDebugConsole"));
  EXPECT_TRUE(Reachable("BtnSettings"));
  Capture("mode_select");

  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(3);
  StepUntilOverlayGone();
  Step(10);
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  Capture("free_play");
  // The header's "+", the search, the title row's lists and Back, under Tests and ">_" before.
  for (const char* name : {"BtnGetMoreCoin", "BtnSearch", "BtnListSongs", "BtnListMaps", "BtnBack"}) {
    engine::GameObject* control = Named(*freePlay->GetGameObject(), name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(Reachable(control)) << name;
  }
  EXPECT_TRUE(Reachable("BtnDebugConsole"));
  EXPECT_FALSE(Reachable(tests)) << "free play covers the mode select's Tests";

  ASSERT_TRUE(Tap("BtnImportBeatmap"));
  Step(5);
  engine::GameObject* popup = engine::GameObject::Find("FilePathPopup");
  ASSERT_TRUE(popup && popup->ActiveInHierarchy());
  Capture("import_popup");
  engine::GameObject* hit = tests->ActiveInHierarchy() ? HitAtCentreOf(*tests) : nullptr;
  if (hit) {
    EXPECT_TRUE(hit->GetTransform()->IsChildOf(popup->GetTransform()))
        << "a tap at Tests' place hits " << engine::testing::PathOf(hit);
  }
  EXPECT_FALSE(Reachable(tests));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DebugBarReachTest,
                         ::testing::Values(Ratio{"window_540x960", 540, 960}, Ratio{"r16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return info.param.name; });

}  // namespace
}  // namespace tapline::testing
