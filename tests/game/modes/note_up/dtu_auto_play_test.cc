// The note-up layout under automatic play switched on before the song starts (the debug flag, or an
// auto-play skill still running): every rising note of the player is met at the perfect line near the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "game/scenes/game_scene.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Both switches are static, so the destructor clears them; otherwise automatic play would leak
// into later tests. They are set before the scene is composed, so its construction and first frame
// already see them.
class DTUAutoPlay : public engine::testing::WorldTest {
 protected:
  DTUAutoPlay() {
    GameConfig::AUTO_PLAY = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    scene_ = std::make_unique<GameplayScene>(ComposeGameScene(nullptr, NoteTravel::kUp));
    Step();
  }
  ~DTUAutoPlay() override {
    GameConfig::AUTO_PLAY = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  }
  std::unique_ptr<GameplayScene> scene_;
};

TEST_F(DTUAutoPlay, EveryRisingNoteIsMetAtThePerfectLineAndNoneIsMissed) {
  auto* game = dynamic_cast<DTUGameController*>(scene_->controller);
  ASSERT_NE(game, nullptr);
  std::vector<ChartNote> notes;
  // Notes fall at 1.5, 1.9 and so on up to 4.3 seconds, going twice through the four lanes. The
  // sampling loop below runs to song time 6, which leaves 1.7 seconds after the last one.
  for (int i = 0; i < 8; ++i) notes.push_back({1.5f + 0.4f * static_cast<float>(i), i % 4});
  Song song;
  song.id = "test";
  scene_->StartSong(song, SectionChart(notes), 12);
  scene_->health->MAX_HEALTH = 1e9f;
  // The wait is bounded, so a song that does not start fails the assertion below and does not hang
  // the test.
  for (int i = 0; i < 600 && !scene_->IsMusicPlaying(); ++i) Step();
  ASSERT_TRUE(scene_->IsMusicPlaying());
  const float line = game->GetPerfectAreaPosition(true).y;
  EXPECT_GT(line, 3) << "the perfect line near the top";
  // This starts below any real height, so the last check would also pass if no untouched note were
  // ever seen; the count of eight perfects rules that out.
  float highestUntouched = -1e9f;
  for (int i = 0; i < 60 * 8 && scene_->music->GetCurrentTimePlay() < 6; ++i) {
    Step();
    for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()}) {
      if (!pool) continue;
      for (const auto& object : pool->InUseList())
        if (const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
            note && !note->isOpponent && !note->isTouched)
          highestUntouched = std::max(highestUntouched, note->boxPosition.y);
    }
  }
  EXPECT_EQ(game->perfectCount, 8);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_LT(highestUntouched, line + 0.2f) << "no note rises past the line unmet";
}

}  // namespace
}  // namespace tapline::testing
