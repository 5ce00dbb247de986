#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/input/key_code.h"
#include "game/stage/character.h"

namespace tapline {

// Drives one stage character from the keyboard to check its animations without a song: the arrows are the
// four lanes, 0, 1 and 2 switch between holding, singing and missing, and the special keys play named
// animations. The object's beat clock keeps the character idling on the beat.
class TestCharacterController : public engine::Component {
 public:
  engine::Ref<Character> character;
  // For the named animations when the scene has no character.
  engine::Ref<engine::Animator> animator;
  bool isSingMode = false;
  bool isMissMode = false;
  // Parallel lists: the key at i plays the animation at i.
  std::vector<std::string> specialAnims = {"jump"};
  std::vector<engine::KeyCode> specialKeys = {engine::KeyCode::Space};

  static void Describe(engine::TypeBuilder<TestCharacterController>& type);
  void Start() override;
  void Update() override;

 private:
  void PressLane(int lane);
  void ReleaseLane(int lane);
};

}  // namespace tapline
