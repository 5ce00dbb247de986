#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/gameplay/notes/box_base.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"

namespace tapline::testing {

// Every note of both boards now in play.
inline std::vector<BoxBase*> BoardNotes(const GameController& game) {
  std::vector<BoxBase*> notes;
  for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
    if (pool)
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (BoxBase* note = object->GetComponent<BoxBase>(); note && note->isMustTouch)
            notes.push_back(note);
  return notes;
}

// Two players at the keyboard: the lower board's on A S D F, the upper board's on the arrows. Each presses
// a lane key as a note of its board reaches its tap line and lets go once a held note is done. `plays`
// says, per board, whether that board's next note is pressed or left to pass.
class TwoBoardKeyboardPlayer {
 public:
  static constexpr std::array<engine::KeyCode, 4> kLowerKeys = {engine::KeyCode::A, engine::KeyCode::S,
                                                                engine::KeyCode::D, engine::KeyCode::F};
  static constexpr std::array<engine::KeyCode, 4> kUpperKeys = {
      engine::KeyCode::LeftArrow, engine::KeyCode::DownArrow, engine::KeyCode::UpArrow,
      engine::KeyCode::RightArrow};

  TwoBoardKeyboardPlayer(TwoMarlixGameController& game, std::function<void()> step,
                         std::function<bool(bool board, int noteIndex)> plays)
      : game_(game), step_(std::move(step)), plays_(std::move(plays)) {}

  void Play(int frames) {
    const float travel = game_.boxSpeed / 60.0f;
    for (int frame = 0; frame < frames && game_.isPlaying(); ++frame) {
      for (auto it = held_.begin(); it != held_.end();) {
        BoxBase* note = it->second;
        if (!note->IsLongNote() || note->IsTouchEnd() || !note->GetGameObject()->ActiveSelf()) {
          pressKey(Key(it->first.first, it->first.second), false);
          it = held_.erase(it);
        } else {
          ++it;
        }
      }
      for (BoxBase* note : BoardNotes(game_)) {
        const bool board = note->isNoteDownToUp;
        const float line = game_.GetPerfectAreaPosition(board).y;
        const float ahead = board ? line - note->boxPosition.y : note->boxPosition.y - line;
        if (note->isTouched || decided_.count(note->boxID) || ahead > travel / 2 || ahead < -travel) continue;
        decided_.insert(note->boxID);
        const int index = seen_[board]++;
        // A note that reaches the line while its lane's key holds another passes unplayed.
        if (held_.count({board, note->lane}) || !plays_(board, index)) {
          ++skipped[board];
          continue;
        }
        ++pressed[board];
        pressKey(Key(board, note->lane), true);
        held_[{board, note->lane}] = note;
      }
      step_();
    }
  }

  // How a key goes down or up; a scripted road sends it through an input script instead.
  std::function<void(engine::KeyCode, bool down)> pressKey = [](engine::KeyCode key, bool down) {
    if (down)
      engine::Input::State().PushKeyDown(key);
    else
      engine::Input::State().PushKeyUp(key);
  };
  std::array<int, 2> pressed{};
  std::array<int, 2> skipped{};

 private:
  static engine::KeyCode Key(bool board, int lane) {
    return (board ? kUpperKeys : kLowerKeys)[static_cast<size_t>(lane)];
  }

  TwoMarlixGameController& game_;
  std::function<void()> step_;
  std::function<bool(bool, int)> plays_;
  std::map<std::pair<bool, int>, BoxBase*> held_;
  std::set<int> decided_;
  std::map<bool, int> seen_;
};

}  // namespace tapline::testing
