#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "tests/game/gameplay/keyboard_player.h"

namespace tapline::testing {

// Plays the player's notes by input scripts, as a recorded run replays them: each note's lane key goes down
// at the instant its beat is heard through the virtual device (between frames, by its stamp) and up when the
// note is done.
class HeardBeatPresses {
 public:
  HeardBeatPresses(GameController& game, const engine::VirtualAudioDevice& device)
      : game_(game), device_(device) {}

  // Before a frame of `frameSeconds`: scripts the notes that came into play since the last frame and feeds
  // every script's events due by the frame's end.
  void Feed(double frameSeconds) {
    for (BoxBase* note : PlayerNotes(game_)) {
      if (!scheduled_.insert(note->boxID).second) continue;
      const float due = note->noteStartTime + game_.NoteDelay();
      const double down = HeardAt(due);
      const double up = note->IsLongNote() ? HeardAt(due + note->lengthNote) : down + 0.05;
      const std::string key(engine::KeyCodeName(KeyboardPlayer::kLaneKeys[note->lane]));
      auto script = engine::InputScript::FromJson(
          nlohmann::json::array({nlohmann::json{{"time", down}, {"key_down", key}},
                                 nlohmann::json{{"time", up}, {"key_up", key}}}));
      EXPECT_TRUE(script.Ok()) << script.ErrorMessage();
      if (script.Ok()) scripts_.push_back(std::move(script).Value());
    }
    const double next = engine::Time::State().unscaledTime + frameSeconds;
    for (engine::InputScript& script : scripts_)
      script.Feed(engine::Input::State(), engine::Time::FrameCount() + 1, next);
  }

 private:
  // When song time `t` is heard: the mixer sample that carries it, as the device plays it out.
  double HeardAt(float t) const {
    const std::optional<double> estimate = game_.musicController->musicPlayer->GetHeardTimeOf(t);
    const double sample = engine::AudioSystem::Current().HeardSampleAt(estimate.value_or(0));
    return engine::Time::State().unscaledTime -
           (device_.HeardSample() - sample) / device_.Format().sampleRate;
  }

  GameController& game_;
  const engine::VirtualAudioDevice& device_;
  std::set<int> scheduled_;  // boxIDs
  std::vector<engine::InputScript> scripts_;
};

}  // namespace tapline::testing
