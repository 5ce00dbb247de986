/*
 * Turns key events into calls on one Character, with two mode flags deciding what a lane key
 * means. Start finds the character and adds it to the beat clock. Update handles mode keys first,
 * then lane presses, lane releases and special keys, so a mode key already counts for a lane
 * pressed in the same frame.
 */
#include "game/devtools/test_character_controller.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/stage/bpm_tick.h"

namespace tapline {
namespace {

// The position is the lane number passed to the character: left 0, down 1, up 2, right 3.
constexpr std::array<engine::KeyCode, 4> kLaneKeys = {engine::KeyCode::LeftArrow, engine::KeyCode::DownArrow,
                                                      engine::KeyCode::UpArrow, engine::KeyCode::RightArrow};

}  // namespace

void TestCharacterController::Describe(engine::TypeBuilder<TestCharacterController>& type) {
  type.Field("character", &TestCharacterController::character)
      .Field("animator", &TestCharacterController::animator)
      .Field("isSingMode", &TestCharacterController::isSingMode)
      .Field("isMissMode", &TestCharacterController::isMissMode)
      .Field("specialAnims", &TestCharacterController::specialAnims);
}

void TestCharacterController::Start() {
  // Replaces whatever the scene assigned. When no character is found the reference is empty and
  // the lane keys do nothing.
  character = engine::FindObjectOfType<Character>();
  if (BPMTick* clock = GetComponent<BPMTick>(); clock && character) clock->Add(character->GetGameObject());
}

void TestCharacterController::Update() {
  using engine::Input;
  if (Input::GetKeyDown(engine::KeyCode::Alpha0)) isSingMode = isMissMode = false;
  if (Input::GetKeyDown(engine::KeyCode::Alpha1)) {
    isSingMode = true;
    isMissMode = false;
  }
  if (Input::GetKeyDown(engine::KeyCode::Alpha2)) {
    isSingMode = false;
    isMissMode = true;
  }
  for (int lane = 0; lane < 4; ++lane)
    if (Input::GetKeyDown(kLaneKeys[lane])) PressLane(lane);
  for (int lane = 0; lane < 4; ++lane)
    if (Input::GetKeyUp(kLaneKeys[lane])) ReleaseLane(lane);
  for (size_t i = 0; i < specialKeys.size(); ++i) {
    // A key without a name of its own plays nothing.
    if (!Input::GetKeyDown(specialKeys[i]) || i >= specialAnims.size()) continue;
    if (Character* singer = character.Get())
      singer->PlayAnimationByName(specialAnims[i]);
    else if (engine::Animator* fallback = animator.Get())
      fallback->Play(specialAnims[i]);
  }
}

void TestCharacterController::PressLane(int lane) {
  Character* singer = character.Get();
  if (!singer) return;
  // If the scene sets both flags, singing wins; the number keys never leave both set.
  if (isSingMode)
    singer->Sing(lane);
  else if (isMissMode)
    singer->MissNote(lane);
  else
    singer->SingLongStart(lane);
}

void TestCharacterController::ReleaseLane(int lane) {
  Character* singer = character.Get();
  // Sing and miss are complete at the press, so only hold mode has something to end.
  if (singer && !isSingMode && !isMissMode) singer->SingLongEnd(lane);
}

}  // namespace tapline
