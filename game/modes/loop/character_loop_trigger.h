#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/base_object_update_manager.h"
#include "game/core/logic_trigger.h"

namespace tapline {

class LoopCharacter;

// A scene trigger that fires when the characters in the loop slots match its rule: a set of characters
// present at once, two tagged characters a given number of slots apart (as a distance or a signed
// offset), or every N-th addition or removal. Each passing test fires on its own, so one change can fire
// it up to four times; nothing remembers having fired.
class CharacterLoopTrigger : public LogicTrigger {
 public:
  // Object names that must all stand in slots at once.
  std::vector<std::string> tags;
  std::string tag1;
  std::string tag2;
  int indexRange = 0;
  // Slot index of the tag1 character minus that of the tag2 character.
  int indexOffset = 0;
  int characterAddCount = 0;
  int characterRemoveCount = 0;

  static void Describe(engine::TypeBuilder<CharacterLoopTrigger>& type);

  // Registration with the scene's manager only; the base's enable and disable lists do not run.
  void OnEnable() override;
  void OnDisable() override;
  void CheckAndTrigger(bool isAdd);

 private:
  void CheckNames(const std::vector<engine::Ref<LoopCharacter>>& characters);
  void CheckPair(const std::vector<engine::Ref<LoopCharacter>>& characters, const std::vector<int>& indexes);
  void CheckCount(bool isAdd);

  int characterAddCounter_ = 0;
  int characterRemoveCounter_ = 0;
};

// The scene's combination triggers, tested each time the stage reports an addition or a removal.
class CharacterLoopTriggerManager : public BaseObjectUpdateManager<CharacterLoopTrigger> {
 public:
  inline static engine::Ref<CharacterLoopTriggerManager> instance;

  std::vector<engine::Ref<LoopCharacter>> loopCharacters;
  // The slot index of the character at the same position.
  std::vector<int> loopCharacterIndexes;

  static void Describe(engine::TypeBuilder<CharacterLoopTriggerManager>& type);

  void Awake() override { instance = this; }
  void OnDestroy() override { instance = nullptr; }
  void Update() override {}
  void SetLoopCharacters(std::vector<engine::Ref<LoopCharacter>> characters, std::vector<int> indexes,
                         bool isAdd);
  // By position, the length read again at every step: a trigger's actions may enable or disable others.
  void CheckAndTrigger(bool isAdd);
};

}  // namespace tapline
