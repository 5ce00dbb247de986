#pragma once

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "game/modes/loop/loop_character.h"
#include "game/scenes/loop_cast_dances.h"

namespace tapline::testing {

// How far a loop character's figure moved while it was watched: its height scale and its turn, lowest
// and highest, and whether the character itself (where its slot put it) ever moved.
struct FigureMotion {
  float lowestSquash = std::numeric_limits<float>::infinity();
  float highestSquash = -std::numeric_limits<float>::infinity();
  float leftTurn = std::numeric_limits<float>::infinity();
  float rightTurn = -std::numeric_limits<float>::infinity();
  bool placeMoved = false;

  // Notes the figure's pose now; false when the character has no figure.
  bool Watch(const LoopCharacter& character) {
    const engine::Transform* figure = character.GetTransform()->Find(kLoopFigurePath);
    if (!figure) return false;
    const engine::Vector3 at = character.GetTransform()->LocalPosition();
    if (watched_ && (at.x != place_.x || at.y != place_.y)) placeMoved = true;
    place_ = at;
    watched_ = true;
    lowestSquash = std::min(lowestSquash, figure->LocalScale().y);
    highestSquash = std::max(highestSquash, figure->LocalScale().y);
    const float turn = figure->LocalEulerAngles().z > 180 ? figure->LocalEulerAngles().z - 360
                                                          : figure->LocalEulerAngles().z;
    leftTurn = std::min(leftTurn, turn);
    rightTurn = std::max(rightTurn, turn);
    return true;
  }

 private:
  engine::Vector3 place_;
  bool watched_ = false;
};

}  // namespace tapline::testing
