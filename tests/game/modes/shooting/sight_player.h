#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/modes/shooting/gun_controller.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/support/scripted_input.h"

namespace tapline::testing {

// Plays the shooting mode as a player does with a mouse: the button goes down once on the song's first
// heard beat and stays down, and the pointer drags the sight onto the lane of the next note as that note
// reaches the tap line (so a note is met on time, and a chord's partner a frame later).
class SightPlayer {
 public:
  SightPlayer(ShottingGameController& game, std::function<void()> step, double frameSeconds)
      : game_(game), step_(std::move(step)), frameSeconds_(frameSeconds), script_([] {}, frameSeconds) {}

  // With it on, the press, every step of the drag and the release come in as input script entries, fed
  // just before the frame they are due in, as a recorded run replays them.
  void ByScript(bool on) { byScript_ = on; }

  // Plays until the song stops playing or `frames` have passed.
  void Play(int frames) {
    for (int frame = 0; frame < frames && game_.isPlaying(); ++frame) {
      GunController* gun = game_.gun.Get();
      if (gun && !pressed_) {
        MoveTo({engine::Screen::Width() / 2.0f, engine::Screen::Height() * 0.25f});
        Button(true);
      } else if (gun) {
        Aim(*gun);
      }
      if (byScript_) {
        EXPECT_TRUE(script_.Feed());
      }
      step_();
    }
  }
  // Lets the button go in the coming frame.
  void Lift() {
    if (!pressed_) return;
    Button(false);
    if (byScript_) {
      EXPECT_TRUE(script_.Feed());
    }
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
    MoveTo({gun.dragStartX + (next->boxPosition.x - gun.sightStartX) * width / (2 * range), pointer_.y});
  }
  void MoveTo(engine::Vector2 at) {
    pointer_ = at;
    if (byScript_)
      script_.MouseMove(at);
    else
      engine::Input::State().PushMouseMove(at);
  }
  void Button(bool down) {
    pressed_ = down;
    if (byScript_)
      script_.MouseButton(0, down);
    else if (down)
      engine::Input::State().PushMouseButtonDown(0);
    else
      engine::Input::State().PushMouseButtonUp(0);
  }

  ShottingGameController& game_;
  std::function<void()> step_;
  double frameSeconds_;
  engine::testing::ScriptedInput script_;
  bool byScript_ = false;
  bool pressed_ = false;
  engine::Vector2 pointer_;
};

}  // namespace tapline::testing
