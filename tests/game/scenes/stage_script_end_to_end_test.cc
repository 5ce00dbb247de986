// From Home into the neon week's first song, played from the lane keys: the stage's script zooms the stage
// camera, flashes the frame through its full-screen pass and takes health at its song times, frame by
// frame as the scripting tool and the effect carry them out; the stage's sign video tints its glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/stage_effects_content.h"
#include "game/stage/effects/color_from_video.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/lane_key_play.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
// The script's calls: "SetCameraZoom" "1.12:0.5:OutQuad" at 2 s; at 2.5 s the full-screen pass on the stage
// camera, its flash pulled back to 0 at a rate of 2 a second and "SetShaderProperty" "_Flash:0.5:0.05";
// "ChangeMainPlayerHealth" -10 at 3 s and "SetCameraZoom" "1:0.5" at 6 s.
constexpr float kZoomIn = 2, kFlash = 2.5f, kHealthCall = 3, kZoomOut = 6;
constexpr float kFlashPeak = 0.05f, kFlashSeconds = 0.5f, kFlashPull = 2;
// The player's first notes come at 13 s.
constexpr float kPlayUntil = 15;

class StageScriptEndToEnd : public SceneSwitchTest {
 protected:
  StageScriptEndToEnd() {
    engine::Input::Reset();
    engine::Screen::SetResolution(135, 240);
  }
  ~StageScriptEndToEnd() override { engine::Input::Reset(); }

  // Home, with the level controller in free play; null without one.
  LevelController* OpenHomeInFreePlay() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    if (level) level->SetGameMode(GameMode::FreePlay);
    return level;
  }
  // From Home in free play into the neon week's first song, once its music plays; null when it does not.
  GameController* PlayNeonSong() {
    LevelController* level = OpenHomeInFreePlay();
    if (!level) return nullptr;
    level->GoToLevel("neon_glow");
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    if (!game) return nullptr;
    for (int frame = 0;
         frame < 600 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++frame)
      Step(1, kPlayFrame);
    return game->isPlaying() ? game : nullptr;
  }
};

// The camera size a zoom tween gives `elapsed` seconds after it started from `from`.
float ZoomedSize(float from, float to, float elapsed, engine::Ease ease) {
  return from + (to - from) * engine::Easing::Evaluate(ease, std::clamp(elapsed / 0.5f, 0.0f, 1.0f));
}

TEST_F(StageScriptEndToEnd, TheStagesScriptZoomsTheCameraFlashesTheFrameAndTakesHealthAtItsSongTimes) {
  GameController* game = PlayNeonSong();
  ASSERT_NE(game, nullptr) << "the neon song plays";

  engine::Camera& camera = *game->mapCamera;
  HealthBar& bar = *game->healthBar;
  const float base = game->baseMapCameraSize;
  const float zoomed = base / 1.12f;
  const float dt = static_cast<float>(kPlayFrame);
  float health = bar.currentHealth;
  int judged = 0, misses = 0;
  float zoomInAt = -1, zoomOutAt = -1, healthCalledAt = -1, flashAt = -1;
  engine::GameObject* script = engine::GameObject::Find("Script");
  ASSERT_NE(script, nullptr);
  SetFullScreenEffect* effect = script->GetComponent<SetFullScreenEffect>();
  ASSERT_NE(effect, nullptr) << "the script's full-screen effect";
  float flash = 0;
  bool peaked = false, rewritten = false;
  int pulledFrames = 0;
  for (int frame = 0; frame < 900 && game->musicController->GetCurrentTimePlay() < kPlayUntil; ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    const float now = game->musicController->GetCurrentTimePlay();
    SCOPED_TRACE(::testing::Message() << "song time " << now);

    // Health: each hit and miss as the controller counts them, and the script's loss once.
    const int nowJudged = game->perfectCount + game->goodCount + game->coolCount + game->badCount;
    for (; judged < nowJudged; ++judged) health = std::min(health + bar.healthIncreaseRatio, bar.MAX_HEALTH);
    for (; misses < game->missCount; ++misses)
      health = std::max(health - game->damageReceivedWhenMissNote, 0.0f);
    if (healthCalledAt < 0 && now > kHealthCall) {
      healthCalledAt = now;
      health -= 10 * game->dvDamageReceivedRatio;
    }
    EXPECT_NEAR(bar.currentHealth, health, 1e-3f);

    // The stage camera: at rest, then each zoom over its half second, one frame's play either way.
    const float size = camera.OrthographicSize();
    if (zoomInAt < 0 && now > kZoomIn) zoomInAt = now;
    if (zoomOutAt < 0 && now > kZoomOut) zoomOutAt = now;
    if (zoomInAt < 0) {
      EXPECT_NEAR(size, base, 1e-4f);
    } else if (zoomOutAt < 0) {
      const float elapsed = now - zoomInAt;
      const float early = ZoomedSize(base, zoomed, elapsed, engine::Ease::OutQuad);
      const float late = ZoomedSize(base, zoomed, elapsed + dt, engine::Ease::OutQuad);
      EXPECT_LE(size, early + 1e-4f);
      EXPECT_GE(size, late - 1e-4f);
    } else {
      const float elapsed = now - zoomOutAt;
      const float early = ZoomedSize(zoomed, base, elapsed, engine::Ease::Linear);
      const float late = ZoomedSize(zoomed, base, elapsed + dt, engine::Ease::Linear);
      EXPECT_GE(size, early - 1e-4f);
      EXPECT_LE(size, late + 1e-4f);
    }

    // The flash: no pass before its call; then the change, which wins over the pull, up to its end value,
    // written once more the frame after; then only the pull, 2 × the frame time of what is left each frame.
    if (flashAt < 0 && now > kFlash) flashAt = now;
    const FullScreenShaderEffect* pass = effect->effect.Get();
    if (flashAt < 0) {
      EXPECT_EQ(pass, nullptr);
      continue;
    }
    ASSERT_NE(pass, nullptr) << "the pass is on";
    ASSERT_EQ(pass, camera.GetGameObject()->GetComponent<FullScreenShaderEffect>()) << "on the stage camera";
    const float value = pass->material->GetFloat(kStagePulseFlash);
    if (!peaked) {
      const float ramp = kFlashPeak * std::clamp((now - flashAt) / kFlashSeconds, 0.0f, 1.0f);
      EXPECT_NEAR(value, ramp, kFlashPeak * dt / kFlashSeconds + 1e-4f);
      EXPECT_GE(value, flash);
      peaked = value == kFlashPeak;
    } else if (!rewritten) {
      EXPECT_EQ(value, kFlashPeak) << "the change writes its end value once more";
      rewritten = true;
    } else {
      EXPECT_NEAR(value, flash * (1 - kFlashPull * dt), 1e-6f);
      ++pulledFrames;
    }
    flash = value;
  }
  EXPECT_GT(pulledFrames, 10) << "the flash reached its peak and was pulled back";
  EXPECT_LT(flash, 0.01f);
  EXPECT_GT(healthCalledAt, 0) << "the health call came";
  EXPECT_GT(zoomOutAt, 0) << "the song reached the zoom back";
  EXPECT_NEAR(camera.OrthographicSize(), base, 1e-4f) << "back at rest";
  EXPECT_GT(judged, 0) << "the lane keys hit notes";
}

float Distance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The stage's sign plays its clip from the start of the music and the glow behind it takes the colours
// recorded from the clip, by the video's clock: one colour a frame at most, in recording order, each once
// the video has passed its time, and never the last one.
TEST_F(StageScriptEndToEnd, TheSignsGlowFollowsTheColoursRecordedFromItsClip) {
  engine::RegisterImageLoaders();
  engine::VideoClip::RegisterResourceLoader();
  GameController* game = PlayNeonSong();
  ASSERT_NE(game, nullptr) << "the neon song plays";

  const ColorFromVideo* tint = engine::FindObjectOfType<ColorFromVideo>();
  ASSERT_NE(tint, nullptr) << "the neon stage's sign";
  const engine::VideoPlayer* video = tint->videoPlayer.Get();
  engine::SpriteRenderer* glow = tint->targetSpriteRenderer.Get();
  ASSERT_NE(video, nullptr);
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(video->Clip(), nullptr) << "the clip, loaded by name";
  const std::vector<engine::Color>& colors = tint->Colors;
  const std::vector<double>& times = tint->ColorTimes;
  ASSERT_GT(colors.size(), 10u) << "recorded with the stage";
  ASSERT_EQ(colors.size(), times.size());
  EXPECT_LT(times.back(), video->ClipLength());

  size_t applied = 0;  // colours shown so far
  bool purpleShot = false, greenShot = false;
  engine::Color purplePixel, greenPixel;
  for (int frame = 0; frame < 400 && video->Time() < video->ClipLength(); ++frame) {
    const engine::Color before = glow->GetColor();
    Step(1, kPlayFrame);
    const engine::Color now = glow->GetColor();
    SCOPED_TRACE(::testing::Message() << "video time " << video->Time() << ", colours shown " << applied);
    if (now == before) continue;
    ASSERT_LT(applied + 1, colors.size()) << "the last colour is never shown";
    EXPECT_EQ(now, colors[applied]) << "the next colour, none skipped";
    EXPECT_GT(video->Time(), times[applied]) << "once the video has passed its time";
    ++applied;

    // Through the renderer: the glow over the sign, in its purple first colours and its green ones.
    // The sign glows low, so its green is told by its hue.
    const bool purple = applied == 1,
               green = !greenShot && now.g > 0.1f && now.g > 3 * std::max(now.r, now.b);
    if (!purple && !green) continue;
    const engine::Image shot =
        engine::testing::CaptureFrame(*world_, "stage_video", purple ? "glow_purple" : "glow_green");
    const engine::Vector3 probe =
        game->mapCamera->WorldToScreenPoint(glow->GetTransform()->Position() + engine::Vector3{0, 1.1f, 0});
    const int x = static_cast<int>(probe.x), y = shot.height - 1 - static_cast<int>(probe.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height)
        << "the glow is in view: " << x << "," << y;
    const uint8_t* p = shot.At(x, y);
    (purple ? purplePixel : greenPixel) = engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    (purple ? purpleShot : greenShot) = true;
  }
  EXPECT_EQ(applied, colors.size() - 1) << "every colour but the last, once the video passed them";
  EXPECT_EQ(glow->GetColor(), colors[colors.size() - 2]);
  EXPECT_GT(Distance(colors.back(), colors[colors.size() - 2]), 0) << "so the last one would show";

  ASSERT_TRUE(purpleShot && greenShot);
  // The glow is a dark haze over the sky, so its hue is told by the green against red and blue.
  EXPECT_GT(greenPixel.g, purplePixel.g) << "the glow turned green on screen";
  const auto purpleness = [](const engine::Color& c) { return (c.r + c.b) / 2 - c.g; };
  EXPECT_GT(purpleness(purplePixel), purpleness(greenPixel) + 0.05f) << "and purple before";
}

TEST_F(StageScriptEndToEnd, NextLevelFromAMenuEntersTheSongAfterTheCurrentOne) {
  LevelController* level = OpenHomeInFreePlay();
  ASSERT_NE(level, nullptr);
  ASSERT_GE(level->listSong.size(), 2u);
  level->currentSongId = 0;
  auto* tool = engine::GameObject::Create("Tool")->AddComponent<AnimationTool>();
  EXPECT_TRUE(engine::InvokeOperation(tool, "NextLevel"));
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  EXPECT_EQ(level->currentSongId, 1);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  for (int frame = 0; frame < 300 && !game->IsLevelLoaded(); ++frame) Step();
  EXPECT_EQ(game->songID, level->listSong[1]->id);
}

}  // namespace
}  // namespace tapline::testing
