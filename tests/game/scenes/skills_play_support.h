#pragma once

#include <string>

#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// Scene tests that play with character skills on and Mira, who carries auto play, healing and a coin skill,
// in use; the auto-play switches are off again after each.
template <class Base>
class SkillsPlayTest : public Base {
 protected:
  using Base::Base;
  ~SkillsPlayTest() override {
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    GameConfig::AUTO_PLAY = false;
  }

  // Home, then the first free-play song, stepped by `frameSeconds` until its music has played past
  // `songSeconds`; its controller, or null.
  GameController* EnterSongWithMira(float songSeconds, double frameSeconds) {
    engine::PlayerPrefs::SetString("InUseCharacter", "mira");
    this->Open(SceneController::SCENE_HOME);
    this->Step(3);
    Base::PlayFirstFreePlaySong();
    if (this->StepUntilScene(SceneController::SCENE_GAME, 600) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    const int frames = static_cast<int>((songSeconds + 10) / frameSeconds);
    for (int i = 0; game && i < frames &&
                    !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > songSeconds);
         ++i)
      this->Step(1, frameSeconds);
    return game;
  }

  ConfigOverride<int> skills_{GameConfig::ENABLE_CHARACTER_SKILL, 1};
  FreePlayWithoutStageSequences sequences_;
};

}  // namespace tapline::testing
