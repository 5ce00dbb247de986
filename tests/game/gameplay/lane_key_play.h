#pragma once

// Playing a song from the lane keys D F J K as a player does, for end-to-end tests.

#include "engine/input/input.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/scenes/game_scene.h"

namespace tapline::testing {

inline constexpr engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                                engine::KeyCode::K};

// Releases the lane keys, then presses the key of every player note that reaches the tap line within the
// coming frame of `frameSeconds` (a chord's keys together).
inline void PressLaneKeysOfNotesOnTheLine(const GameController& game, double frameSeconds) {
  engine::InputState& input = engine::Input::State();
  for (const engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
  const float step = static_cast<float>(frameSeconds) * game.boxSpeed;
  for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
    for (const auto& object : pool->InUseList()) {
      const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
      if (!note || note->isOpponent || note->isTouched) continue;
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (above <= step / 2 && above >= -step) input.PushKeyDown(kLaneKeys[note->lane]);
    }
}

}  // namespace tapline::testing
