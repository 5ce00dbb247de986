#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/support/scripted_input.h"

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
  // The lane hook points at this player.
  KeyboardPlayer(const KeyboardPlayer&) = delete;
  KeyboardPlayer& operator=(const KeyboardPlayer&) = delete;

  // Plays `frames` frames, or fewer when the song stops playing.
  void Play(int frames) {
    const float due = game_.NoteDelay();
    const float travel = static_cast<float>(frameSeconds_) * game_.boxSpeed;
    for (int frame = 0; frame < frames && game_.isPlaying(); ++frame) {
      for (auto it = held_.begin(); it != held_.end();) {
        if (!it->second->IsLongNote() || it->second->IsTouchEnd() ||
            !it->second->GetGameObject()->ActiveSelf()) {
          pressLane(it->first, false);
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
        pressLane(note->lane, true);
        held_[note->lane] = note;
        offsets_.push_back(SongTime() - (note->noteStartTime + due));
      }
      step_();
    }
  }
  // With it on, each press and release comes in through an input script, as a recorded run replays them,
  // rather than straight into the input state.
  void ByScript(bool on) {
    if (on)
      pressKey = [this](engine::KeyCode key, bool down) {
        engine::testing::ScriptedInput script([] {}, frameSeconds_);
        script.Key(key, down);
        EXPECT_TRUE(script.Feed());
      };
  }
  // How a key goes down or up; a scripted road sends it through an input script instead.
  std::function<void(engine::KeyCode, bool down)> pressKey = [](engine::KeyCode key, bool down) {
    if (down)
      engine::Input::State().PushKeyDown(key);
    else
      engine::Input::State().PushKeyUp(key);
  };
  // How a lane is pressed or let go: its lane key by default; a road played by fingers presses the lane's
  // place on screen instead.
  std::function<void(int lane, bool down)> pressLane = [this](int lane, bool down) {
    pressKey(kLaneKeys[lane], down);
  };
  // Lets go of every key, after a jump of the song or a restart of its notes.
  void Forget() {
    held_.clear();
    engine::Input::Reset();
  }
  // The press offsets since the last call, in seconds.
  std::vector<float> TakeOffsets() { return std::exchange(offsets_, {}); }

  std::vector<BoxBase*> PlayerNotes() const { return tapline::testing::PlayerNotes(game_); }

 private:
  float SongTime() const { return game_.musicController->GetCurrentTimePlay(); }

  GameController& game_;
  std::function<void()> step_;
  double frameSeconds_;
  std::map<int, BoxBase*> held_;
  std::vector<float> offsets_;
};

}  // namespace tapline::testing
