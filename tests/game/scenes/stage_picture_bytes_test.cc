// What the renderer holds for a built-in stage in play: its device copies of the stage's pictures (the
// sky's strip, a tile of its stars and its sun, the far layer or a tile of it where it repeats, the
// floor's left half, the character sheets trimmed to their poses, the speakers' sheet), drawn as the game
// camera frames the stage.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/catalogue/song.h"
#include "game/scenes/built_in_stages.h"
#include "game/stage/map_data.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct StageBudget {
  const char* song;
  double mostMiB;
};

class StagePictureBytesTest : public SceneSwitchTest, public ::testing::WithParamInterface<StageBudget> {};

// Each stage's budget is what it holds with a few percent to spare; with the sky whole and the sheets
// untrimmed and the show's props on one sheet a stage held 19-22 MiB (the sky alone 6.3, each character
// sheet 2.7, the props 2.7), and with the whole floor, star field and hills 8.4-13.7 (the floor 1.8, the
// stars 3.2, the hills 0.9).
TEST_P(StagePictureBytesTest, AWeeksStageHoldsItsPicturesInLittleMemory) {
  engine::Screen::SetResolution(540, 960);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  // The game's stage camera: 12.8 units of the portrait screen's height, over the characters' feet.
  eye->GetTransform()->SetPosition({0, -3, -10});
  eye->AddComponent<engine::Camera>()->SetOrthographicSize(6.4f);
  Song song;
  song.id = GetParam().song;
  ASSERT_NE(PlaceBuiltInStage(song, nullptr), nullptr);
  Step(2);
  const double held = renderer.DevicePictureBytes() / kMiB;
  EXPECT_LE(held, GetParam().mostMiB);
  // The characters and the layers were drawn: the parts of them shown (the copies hold only those) come to
  // a megabyte at the least.
  EXPECT_GE(held, 1.0);
  // For review: the stage as a portrait and a landscape screen show it.
  engine::testing::CaptureFrame(*world_, "stage_pictures", std::string(GetParam().song) + "-9x16");
  engine::Screen::SetResolution(960, 540);
  Step(2);
  engine::testing::CaptureFrame(*world_, "stage_pictures", std::string(GetParam().song) + "-16x9");
}

INSTANTIATE_TEST_SUITE_P(Weeks, StagePictureBytesTest,
                         ::testing::Values(StageBudget{"tutorial", 7.8}, StageBudget{"week1_dawn", 10.0},
                                           StageBudget{"week2_pulse", 9.3}, StageBudget{"neon_glow", 11.2},
                                           StageBudget{"free_breeze", 7.6}),
                         [](const auto& info) { return std::string(info.param.song); });

}  // namespace
}  // namespace tapline::testing
