#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/platform/screen.h"
#include "game/core/game_mode.h"
#include "game/ui/base_object_enable_condition.h"

namespace tapline {

// Holds while the screen's orientation is listed; an empty list never holds.
class ObjectEnableByScreenOrientation : public BaseObjectEnableCondition {
 public:
  std::vector<engine::ScreenOrientation> screenOrientationAvaiables;

  bool IsEnabled() override;
  static void Describe(engine::TypeBuilder<ObjectEnableByScreenOrientation>& type);
};

// Holds while LevelController's mode is listed, or, with notInMode, while it is not. Without a
// LevelController there is no current mode: it counts as not listed.
class ObjectEnableByGameModeCondition : public BaseObjectEnableCondition {
 public:
  std::vector<GameMode> gameModes;
  bool notInMode = false;

  bool IsEnabled() override;
  static void Describe(engine::TypeBuilder<ObjectEnableByGameModeCondition>& type);
};

// Holds while GameConfig::GAME_VERSION_INT lies in [minVersion, maxVersion].
class ObjectEnableByEngineVersionCondition : public BaseObjectEnableCondition {
 public:
  int minVersion = 0;
  int maxVersion = 99999;

  bool IsEnabled() override;
  static void Describe(engine::TypeBuilder<ObjectEnableByEngineVersionCondition>& type);
};

// Holds while the preference text under `key` (empty when absent) is exactly `value`. SetEnable changes
// the preference only; managers see it when they evaluate again.
class ObjectEnableByPlayerPref : public BaseObjectEnableCondition {
 public:
  std::string key;
  std::string value;

  bool IsEnabled() override;
  // True stores `value`, false deletes the key.
  void SetEnable(bool enable);
  void SetEnable(const std::string& text);
  static void Describe(engine::TypeBuilder<ObjectEnableByPlayerPref>& type);
};

}  // namespace tapline
