#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/modes/shooting/gun_controller.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "tests/game/gameplay/keyboard_player.h"

namespace tapline::testing {

// Plays the shooting mode as a player does with a mouse: the button goes down once on the song's first
// heard beat and stays down, and the pointer drags the sight onto the lane of the next note as that note
// reaches the tap line (so a note is met on time, and a chord's partner a frame later).
class SightPlayer {
 public:
  SightPlayer(ShottingGameController& game, std::function<void()> step, double frameSeconds)
      : game_(game), step_(std::move(step)), frameSeconds_(frameSeconds) {}

  // Plays until the song stops playing or `frames` have passed.
  void Play(int frames) {
    engine::InputState& input = engine::Input::State();
    for (int frame = 0; frame < frames && game_.isPlaying(); ++frame) {
      GunController* gun = game_.gun.Get();
      if (gun && !pressed_) {
        pointer_ = {engine::Screen::Width() / 2.0f, engine::Screen::Height() * 0.25f};
        input.PushMouseMove(pointer_);
        input.PushMouseButtonDown(0);
        pressed_ = true;
      } else if (gun) {
        Aim(*gun);
      }
      step_();
    }
  }
  void Lift() {
    if (pressed_) engine::Input::State().PushMouseButtonUp(0);
    pressed_ = false;
  }

 private:
  void Aim(const GunController& gun) {
    const float line = game_.GetPerfectAreaPosition(false).y;
    const float travel = static_cast<float>(frameSeconds_) * game_.boxSpeed;
    const BoxBase* next = nullptr;
    for (BoxBase* note : PlayerNotes(game_))
      if (!note->isTouched && note->isShowNote && (!next || note->boxPosition.y < next->boxPosition.y))
        next = note;
    if (!next || next->boxPosition.y - line > travel) return;
    // The drag that puts the sight on the note's x, measured from the press as the gun measures it.
    const float range = gun.sightMaxX - gun.sightMinX;
    const float width = static_cast<float>(engine::Screen::Width());
    pointer_.x = gun.dragStartX + (next->boxPosition.x - gun.sightStartX) * width / (2 * range);
    engine::Input::State().PushMouseMove(pointer_);
  }

  ShottingGameController& game_;
  std::function<void()> step_;
  double frameSeconds_;
  bool pressed_ = false;
  engine::Vector2 pointer_;
};

}  // namespace tapline::testing
