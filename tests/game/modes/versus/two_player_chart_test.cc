// Two-player charts a match cannot balance: one without notes, refused as it loads, and one whose notes
// are all one side's, which plays to a draw; each logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/two_player_scene_content.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr int kRate = 8000;

class TwoPlayerChartTest : public engine::testing::WorldTest {
 protected:
  TwoPlayerChartTest() {
    engine::Input::Reset();
    RegisterGameContent();
    engine::Screen::SetResolution(360, 640);
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    Step();
    scene_ = ComposeTwoPlayerGameScene(nullptr);
    game_ = static_cast<TwoMarlixGameController*>(scene_.controller);
    engine::GameObject::Create("TestMap")->AddComponent<TestMap>()->mapData = scene_.map;
  }

  // Loads `chart` as the song's and steps until the match is set up.
  void Load(const std::string& chart) {
    chart_ = std::make_unique<engine::TextAsset>("chart", std::vector<uint8_t>(chart.begin(), chart.end()));
    clip_ = engine::AudioClip::Create("song", 1, kRate, std::vector<float>(static_cast<size_t>(4 * kRate)));
    scene_.map->noteDatas = {chart_.get()};
    scene_.map->musicInst = clip_.get();
    song_.id = "balance";
    game_->LoadConfig();
    game_->initGame(song_, std::string(), false);
    for (int i = 0; i < 600 && !game_->gamePlay; ++i) Step();
  }

  GameScene scene_;
  TwoMarlixGameController* game_ = nullptr;
  std::unique_ptr<engine::TextAsset> chart_;
  std::unique_ptr<engine::AudioClip> clip_;
  Song song_;
};

// A chart without notes is refused as it loads, with a logged warning: no match is set up.
TEST_F(TwoPlayerChartTest, AChartWithoutNotesIsRefusedWithALoggedError) {
  engine::LogCapture log;
  Load(SectionChart({}, -1, 0, 3));
  EXPECT_EQ(game_->gamePlay, nullptr);
  EXPECT_TRUE(log.Contains("the chart holds no playable note", engine::LogLevel::kWarning));
}

// With one side's notes only, that side's multiplier is 0 and the other's 2: every note met PERFECT
// scores nothing and the match draws, as the logged error says.
TEST_F(TwoPlayerChartTest, AChartOfOneSidesNotesIsLoggedAndEveryPlayOfItDraws) {
  engine::LogCapture log;
  Load(SectionChart({{1.0f, 0}, {1.5f, 1}}, -1, 0, 3));
  ASSERT_NE(game_->gamePlay, nullptr) << "the match is set up";
  TwoMarlixGamePlay& match = *game_->gamePlay;
  EXPECT_TRUE(log.Contains("chart has no notes; the game can only draw", engine::LogLevel::kError));
  EXPECT_FLOAT_EQ(match.FirstPlayer().ScoreMultiplier(), 0);
  EXPECT_FLOAT_EQ(match.SecondPlayer().ScoreMultiplier(), 2);
  for (int i = 0; i < 2; ++i) match.RecordFirstPlayerHit(1, JudgementState::PERFECT);
  EXPECT_EQ(match.FirstPlayer().Score(), 0);
  EXPECT_EQ(match.SecondPlayer().Score(), 0);
  EXPECT_EQ(match.DecideResult(), TwoMarlixMatchOutcome::Draw);
}

}  // namespace
}  // namespace tapline::testing
