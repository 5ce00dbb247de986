// The built-in stages' lyric line, as a week song shows it in its first chorus, played note for note by
// input scripts: it crosses no lane the notes travel, falling or rising, covers no tap target and no line
// of the HUD, and reads whole, at 540x960, 9:19.5 and 16:9, with the banner strip up. The line as shown is
// kept as a capture ("<test temp folder>/lyric_line/<direction>_<shape>.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/map_data.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/play_from_home_test.h"
#include "tests/game/gameplay/heard_beat_presses.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

struct Direction {
  const char* name;
  GameMode mode;
  const char* scene;
};

class LyricLinePlacementTest : public testing::PlayFromHomeTest,
                               public ::testing::WithParamInterface<std::tuple<Direction, Shape>> {};

TEST_P(LyricLinePlacementTest, TheLyricLineCrossesNoLaneAndCoversNoTapTargetOrHudLine) {
  const auto& [direction, shape] = GetParam();
  engine::Screen::SetResolution(shape.width, shape.height);
  ads_->SetBannerFill(true);
  engine::AudioClip::RegisterResourceLoader();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  OpenHome();
  LevelController::ins->StartGame(direction.mode, "week1_drift", false);
  Open(direction.scene);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  ASSERT_TRUE(StepUntil([&] { return running && running->isPlaying(); }, 20));
  const TextAnimation* lyric = game->mapData->GetGameObject()->GetComponentInChildren<TextAnimation>(true);
  ASSERT_NE(lyric, nullptr);
  engine::UiText* line = lyric->textUI.Get();
  ASSERT_NE(line, nullptr);

  testing::HeardBeatPresses presses(*game, device);
  int shownFrames = 0;
  for (int frame = 0; frame < 1500 && running && running->isPlaying() && shownFrames < 60; ++frame) {
    presses.Feed(kPlayFrame);
    Step(1, kPlayFrame);
    if (!line->GetGameObject()->ActiveInHierarchy() || line->Text().empty()) continue;
    if (shownFrames++ == 30)
      engine::testing::CaptureFrame(*world_, "lyric_line", std::string(direction.name) + "_" + shape.name);
    const engine::Rect shown =
        engine::testing::ScreenRect(*engine::RectTransform::Of(*line->GetGameObject()));
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, engine::testing::ScreenRect(
                           *engine::RectTransform::Of(*game->gameUI->hudContainer->GetGameObject()))
                           .y)
        << "the line stands above the banner strip";
    EXPECT_LE(shown.XMax(), shape.width);
    EXPECT_LE(shown.YMax(), shape.height);
    // Every tap target, and above the lowest of them the lanes up to the screen's top: the notes travel
    // there, falling to the tap line or rising to the top line.
    float lanesBottom = static_cast<float>(shape.height), lanesLeft = lanesBottom, lanesRight = 0;
    for (const engine::Transform* area : {game->tTapArea.Get(), game->tTapArea2.Get()})
      if (area && area->GetGameObject()->ActiveInHierarchy())
        for (const engine::SpriteRenderer* target :
             area->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
          const engine::Rect rect = engine::testing::ScreenRect(*target, *game->mainCamera);
          EXPECT_FALSE(shown.Overlaps(rect)) << "the line covers a tap target";
          lanesBottom = std::min(lanesBottom, rect.y);
          lanesLeft = std::min(lanesLeft, rect.x);
          lanesRight = std::max(lanesRight, rect.XMax());
        }
    const engine::Rect lanes = engine::Rect::MinMax(lanesLeft, lanesBottom, lanesRight, shape.height);
    EXPECT_FALSE(shown.Overlaps(lanes)) << "the line crosses the lanes";
    // No note comes by under it.
    for (BoxBase* note : testing::PlayerNotes(*game))
      for (const engine::SpriteRenderer* drawn :
           note->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
        EXPECT_FALSE(shown.Overlaps(engine::testing::ScreenRect(*drawn, *game->mainCamera)))
            << "a note under the line";
    // Nor does it cover the HUD's lines that are drawn.
    const GameUI& ui = *game->gameUI;
    for (engine::Transform* widget : {ui.textInfo->GetTransform(), ui.hudContainer->Find("Title")})
      if (widget->GetGameObject()->ActiveInHierarchy()) {
        EXPECT_FALSE(
            shown.Overlaps(engine::testing::ScreenRect(*engine::RectTransform::Of(*widget->GetGameObject()))))
            << widget->GetGameObject()->Name();
      }
    // Nor the frame-rate line's text, where it is drawn (from its left edge).
    const FpsCounter& fps = *ui.hudContainer->Find("FpsCounter")->GetGameObject()->GetComponent<FpsCounter>();
    engine::RectTransform& fpsRect = *engine::RectTransform::Of(*fps.text->GetGameObject());
    const engine::Rect fpsBox = engine::testing::ScreenRect(fpsRect);
    const float fpsWidth = fps.text->PreferredWidth() * fpsBox.width / fpsRect.Size().x;
    EXPECT_FALSE(shown.Overlaps(engine::Rect(fpsBox.x, fpsBox.y, fpsWidth, fpsBox.height)))
        << "the frame-rate line";
    for (const std::string& problem : engine::testing::LabelProblems(*line->GetGameObject()))
      ADD_FAILURE() << problem;
    if (HasFailure()) break;
  }
  EXPECT_GT(shownFrames, 0) << "the first chorus showed its lyric";
}

const Direction kDirections[] = {{"falling", GameMode::FreePlay, SceneController::SCENE_GAME},
                                 {"rising", GameMode::FreePlayNoteUp, SceneController::SCENE_GAME_NOTE_UP}};
const Shape kShapes[] = {{"9x16", 540, 960}, {"9x19_5", 540, 1170}, {"16x9", 960, 540}};

INSTANTIATE_TEST_SUITE_P(Shapes, LyricLinePlacementTest,
                         ::testing::Combine(::testing::ValuesIn(kDirections), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tapline
