#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline::testing {

// The player's notes now in play.
inline std::vector<BoxBase*> PlayerNotes(const GameController& game) {
  std::vector<BoxBase*> notes;
  for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
    for (const auto& object : pool->InUseList())
      if (object && object->ActiveSelf())
        if (BoxBase* note = object->GetComponent<BoxBase>(); note && !note->isOpponent) notes.push_back(note);
  return notes;
}

// Plays a song from the keyboard as a player who meets every note: a lane key goes down as its note
// reaches the perfect line (falling to it or rising to it) and up once a held note is done. Keeps, for each
// press, the song time against the note's due time.
class KeyboardPlayer {
 public:
  static constexpr engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                                  engine::KeyCode::K};

  // `step` runs one frame of `frameSeconds`.
  KeyboardPlayer(GameController& game, std::function<void()> step, double frameSeconds)
      : game_(game), step_(std::move(step)), frameSeconds_(frameSeconds) {}

  // With it on, each frame's presses and releases come in through an input script, as a recorded run
  // replays them, rather than straight into the input state.
  void ByScript(bool on) { byScript_ = on; }

  // Plays `frames` frames, or fewer when the song stops playing.
  void Play(int frames) {
    const float due = game_.NoteDelay();
    const float travel = static_cast<float>(frameSeconds_) * game_.boxSpeed;
    for (int frame = 0; frame < frames && game_.isPlaying(); ++frame) {
      nlohmann::json keys = nlohmann::json::array();
      for (auto it = held_.begin(); it != held_.end();) {
        if (!it->second->IsLongNote() || it->second->IsTouchEnd() ||
            !it->second->GetGameObject()->ActiveSelf()) {
          keys.push_back({{"frame", 0}, {"key_up", std::string(engine::KeyCodeName(kLaneKeys[it->first]))}});
          it = held_.erase(it);
        } else {
          ++it;
        }
      }
      for (BoxBase* note : PlayerNotes()) {
        // How far the note still has to go to its line, falling or rising.
        const float line = game_.GetPerfectAreaPosition(note->isNoteDownToUp).y;
        const float ahead = note->isNoteDownToUp ? line - note->boxPosition.y : note->boxPosition.y - line;
        if (note->isTouched || held_.count(note->lane) || ahead > travel / 2 || ahead < -travel) continue;
        keys.push_back({{"frame", 0}, {"key_down", std::string(engine::KeyCodeName(kLaneKeys[note->lane]))}});
        held_[note->lane] = note;
        offsets_.push_back(SongTime() - (note->noteStartTime + due));
      }
      Push(keys);
      step_();
    }
  }
  // Lets go of every key, after a jump of the song or a restart of its notes.
  void Forget() {
    held_.clear();
    engine::Input::Reset();
  }
  // The press offsets since the last call, in seconds.
  std::vector<float> TakeOffsets() { return std::exchange(offsets_, {}); }

  std::vector<BoxBase*> PlayerNotes() const { return tapline::testing::PlayerNotes(game_); }

 private:
  // The frame's key entries, due now, pushed into the input state directly or fed by a script.
  void Push(nlohmann::json& keys) {
    if (keys.empty()) return;
    engine::InputState& input = engine::Input::State();
    const int64_t frame = engine::Time::FrameCount() + 1;
    if (byScript_) {
      for (nlohmann::json& entry : keys) entry["frame"] = frame;
      auto script = engine::InputScript::FromJson(keys);
      if (!script.Ok()) {
        ADD_FAILURE() << script.ErrorMessage();
        return;
      }
      script.Value().Feed(input, frame, engine::Time::State().unscaledTime + frameSeconds_);
      return;
    }
    for (const nlohmann::json& entry : keys) {
      const bool down = entry.contains("key_down");
      const engine::KeyCode key =
          *engine::KeyCodeFromName(entry[down ? "key_down" : "key_up"].get<std::string>());
      if (down)
        input.PushKeyDown(key);
      else
        input.PushKeyUp(key);
    }
  }
  float SongTime() const { return game_.musicController->GetCurrentTimePlay(); }

  GameController& game_;
  std::function<void()> step_;
  double frameSeconds_;
  std::map<int, BoxBase*> held_;
  std::vector<float> offsets_;
  bool byScript_ = false;
};

}  // namespace tapline::testing
