// The game scene through the offscreen renderer before and after a stage event switches on the stage
// camera's full-screen pass and dims it. The frames are written to the test's temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/scenes/stage_effects_content.h"
#include "tests/game/gameplay/song_scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

using FullScreenEffectScreenshotTest = LeaveSongTest;

double MeanBrightness(const engine::Image& frame) {
  double sum = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = frame.At(x, y);
      sum += p[0] + p[1] + p[2];
    }
  return sum / (3.0 * frame.width * frame.height);
}

TEST_F(FullScreenEffectScreenshotTest, TheStagePassDimsTheStageOnceItsEventFires) {
  GameController* game = EnterLoadedFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IsLevelLoaded());
  const auto* pulse = engine::Resources::Load<engine::Material>(kStagePulseMaterialPath).Get();
  ASSERT_NE(pulse, nullptr);
  engine::Material material(*pulse);  // the stage's own copy

  // As a stage carries it: the effect beside a trigger whose list switches the pass on and dims it.
  engine::GameObject* holder = engine::GameObject::Create("stage effect");
  holder->GetTransform()->SetParent(game->background->GetTransform());
  auto* effect = holder->AddComponent<SetFullScreenEffect>();
  effect->cameraType = GameController::GameCamera::MapCamera;
  effect->material = &material;
  auto* onBeat = holder->AddComponent<LogicTrigger>();
  onBeat->OnTrigger.AddPersistentListener({effect, "AddEffect", {}});
  onBeat->OnTrigger.AddPersistentListener({effect, "SetShaderProperty", std::string("_Dim:0:0.6")});
  Step();

  const engine::Image before = engine::testing::CaptureFrame(*world_, "stage_pass", "before_event");
  onBeat->Trigger();
  Step(2);
  const engine::Image after = engine::testing::CaptureFrame(*world_, "stage_pass", "after_event");
  EXPECT_EQ(game->mapCamera->PostMaterial(), &material);
  EXPECT_EQ(game->mainCamera->PostMaterial(), nullptr) << "the lanes and HUD keep their own image";
  EXPECT_FLOAT_EQ(material.GetFloat(kStagePulseDim), 0.6f);
  EXPECT_LT(MeanBrightness(after), MeanBrightness(before) * 0.75) << "the stage is drawn at 40 %";
}

}  // namespace
}  // namespace tapline::testing
