// A week's songs played back to back, each by keys to its result and on with the result's Next, as a
// player goes through a week: what the previous song built (its stage template, its pictures, the
// renderer's copies of them, its objects, the font faces its texts were laid out in) has gone by the next
// result, so memory does not grow with the songs played.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/font/font_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class BackToBackSongsTest : public MenuTapTest {
 protected:
  ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  // The won play also completes achievements, whose reward popup would cover the result.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};

  // What is alive while a result is shown and drawn.
  struct Alive {
    size_t templates = 0;
    size_t deviceCopies = 0;
    size_t objects = 0;
    size_t fonts = 0;  // faces open at a size: the songs' texts are laid out at sizes of their own
  };
  Alive AliveNow() {
    return {engine::Templates::BuiltCount(), world_->Service<engine::Renderer>().DeviceCopies(),
            engine::ObjectTable::LiveCount(), world_->Service<engine::FontSystem>().OpenFonts()};
  }
  static engine::Ref<engine::Texture> StagePicture(const GameController& game) {
    if (!game.mapData) return {};
    for (const engine::SpriteRenderer* art :
         game.mapData->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
      if (art->GetSprite()) return engine::Ref<engine::Texture>(art->GetSprite()->GetTexture());
    return {};
  }
};

TEST_F(BackToBackSongsTest, EachResultOfAWeekHoldsWhatTheFirstHeldAndNoEarlierStage) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnRegularEvent"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  const std::vector<SongPtr> week = LevelController::ins->GetWeekSong(0);
  ASSERT_GE(week.size(), 3u);

  std::vector<Alive> atResults;
  std::vector<engine::Ref<engine::Texture>> stagePictures;
  for (size_t i = 0; i < week.size(); ++i) {
    SCOPED_TRACE(week[i]->songName);
    GameController* game = GameController::THIS.Get();
    ASSERT_TRUE(StepUntil([&] { return game && game->isPlaying(); }, 20));
    Step(2);  // the stage is drawn, so the renderer holds its pictures
    stagePictures.push_back(StagePicture(*game));
    ASSERT_TRUE(stagePictures.back()) << "the stage shows a picture";
    ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
    StepUntilOverlayGone();
    // Drawn result frames, long enough for the song's texts to leave the text cache.
    Step(static_cast<int>(engine::FontSystem::kUnseenFrames) + 30);
    for (const engine::Ref<engine::Texture>& picture : stagePictures)
      EXPECT_FALSE(picture) << "a played song's stage picture is still alive at result " << i + 1;
    atResults.push_back(AliveNow());
    ASSERT_TRUE(Tap("BtnNext"));
    const bool last = i + 1 == week.size();
    ASSERT_GT(StepUntilScene(last ? SceneController::SCENE_EVENT_REGULAR : SceneController::SCENE_GAME, 900),
              0);
  }
  // The first result may show a little more of its own (a first clear's marks), never less than a later one.
  for (size_t i = 1; i < atResults.size(); ++i) {
    SCOPED_TRACE("result " + std::to_string(i + 1));
    EXPECT_EQ(atResults[i].templates, atResults[0].templates);
    EXPECT_LE(atResults[i].deviceCopies, atResults[0].deviceCopies);
    EXPECT_LE(atResults[i].objects, atResults[0].objects);
    EXPECT_LE(atResults[i].fonts, atResults[0].fonts);
  }
}

}  // namespace
}  // namespace tapline::testing
