/*
 * Checks that a play counts as custom exactly when the level controller holds a clip of the
 * player's own at the song's start. The level controller is shared through a static reference, the
 * clip is set on it before StartSong, and the game controller's end must clear it again.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

class OwnMusicPlay : public GameplayTest {
 protected:
  LevelController* Level() {
    // Reuses a level controller that already exists, since `ins` is reached statically.
    if (!LevelController::ins) engine::GameObject::Create("level")->AddComponent<LevelController>();
    return LevelController::ins.Get();
  }
  // Three seconds of mono silence. The fixture owns it, and the level controller gets only a raw
  // pointer.
  std::unique_ptr<engine::AudioClip> own_ =
      engine::AudioClip::Create("own", 1, 44100, std::vector<float>(44100 * 3, 0.0f));
};

TEST_F(OwnMusicPlay, APlayOverThePlayersOwnMusicIsCustomAndItsMusicEndsWithTheGame) {
  LevelController* level = Level();
  ASSERT_NE(level, nullptr);
  level->customAudioClip = own_.get();
  StartSong(R"({"song": {"bpm": 120, "notes": [{"mustHitSection": true, "sectionNotes": [[1000, 0, 0]]}]}})",
            3);
  EXPECT_TRUE(controller_->isCustomSong) << "no high score, rating or PP for the catalogue song";
  engine::Destroy(controller_->GetGameObject());
  // The clip is checked after a further step, so the controller's end has had a frame to take
  // effect.
  Step();
  EXPECT_FALSE(level->customAudioClip) << "the next song plays its own music";
}

TEST_F(OwnMusicPlay, WithoutItThePlayIsTheCatalogueSongs) {
  ASSERT_NE(Level(), nullptr);
  StartSong(R"({"song": {"bpm": 120, "notes": [{"mustHitSection": true, "sectionNotes": [[1000, 0, 0]]}]}})",
            3);
  EXPECT_FALSE(controller_->isCustomSong);
}

}  // namespace
}  // namespace tapline::testing
