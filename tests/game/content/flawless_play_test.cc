// A week-one song played flawlessly on each difficulty by input scripts, every press and release at the
// instant its note is heard: every note of the player's side in the chart is judged PERFECT, none is
// dropped or missed, and the play ends at 100 % accuracy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/heard_beat_presses.h"

namespace tapline {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
constexpr const char* kSong = "week1_dawn";

struct DifficultyCase {
  const char* name;
  DifficultMode mode;
};

class FlawlessPlayTest : public testing::SceneSwitchTest,
                         public ::testing::WithParamInterface<DifficultyCase> {
 protected:
  FlawlessPlayTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(540, 960);
  }
  ~FlawlessPlayTest() override { engine::Input::Reset(); }

  testing::FreePlayWithoutStageSequences sequences_;
};

TEST_P(FlawlessPlayTest, EveryNoteOfTheChartIsPlayedPerfect) {
  engine::AudioClip::RegisterResourceLoader();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  Open(SceneController::SCENE_HOME);
  Step(3);
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->SetGameMode(GameMode::FreePlay);
  level->gameDifficultMode = GetParam().mode;
  level->GoToLevel(kSong);
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 600 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
    Step(1, kPlayFrame);
  ASSERT_TRUE(game->isPlaying());

  // The player's notes of the chart as it was read for this play.
  const LevelData& chart = *game->musicController->levelData;
  int charted = 0;
  for (const BoxBaseData& note : chart.boxesOriginal) charted += note.mustHitSection && note.note_id >= 0;
  ASSERT_GT(charted, 20);

  const engine::Ref<GameController> running(game);
  testing::HeardBeatPresses presses(*game, device);
  // Played undrawn: nothing here looks at the pixels, and drawing the stage in software is most of the time.
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(false);
  for (int frame = 0; frame < 6000 && running && running->isPlaying(); ++frame) {
    presses.Feed(kPlayFrame);
    Step(1, kPlayFrame);
  }
  renderer.SetEnabled(true);
  ASSERT_TRUE(running) << "the game scene ended before the song";
  EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";
  EXPECT_EQ(game->perfectCount, charted) << "every charted note came down and was played PERFECT";
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->GetAccuracy(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, FlawlessPlayTest,
                         ::testing::Values(DifficultyCase{"Easy", DifficultMode::easy},
                                           DifficultyCase{"Normal", DifficultMode::normal},
                                           DifficultyCase{"Hard", DifficultMode::hard}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline
