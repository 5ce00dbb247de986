#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"

namespace tapline {

// Adds the console's progress, clock and coin commands when its scene starts, and shows the scene's test
// objects only in debug mode. The commands stay with the console in every later scene; the console runs
// them only while debug mode is on.
class DebugList : public engine::Component {
 public:
  // Shown exactly when debug mode is on at start; empty entries are passed over.
  std::vector<engine::Ref<engine::GameObject>> listTestObjects;

  static void Describe(engine::TypeBuilder<DebugList>& type);
  void Start() override;

  // Registers the eleven commands, in the console's listing order.
  static void RegisterCommands();

  static void NotDie(int n);
  static void UnlockStoryModeWeek(int n);
  static void UnlockNoteUpModeWeek(int n);
  static void SwapCharacter();
  static void UnlockAllChallenge();
  // "dd/MM/yyyy HH:mm:ss"; any other text is refused with a logged error and the stored offset stays.
  static void DebugChangeTime(const std::string& text);
  static void DebugResetTime();
  static void DebugSetPlayerCoin(int n);
  static void DebugGetPlayerPrefInfo(const std::string& key);
  // Kinds 0 to 10 (characters of the three slots, note themes, songs as stages and as songs, the five
  // other skin kinds); any other kind does nothing.
  static void DebugUnlockAllCharacter(int kind);
  static void DebugLogVolumeInfo();
};

}  // namespace tapline
