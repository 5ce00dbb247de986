#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/base_object_enable_condition.h"

namespace tapline {

// Shows its objects while every condition holds and hides them otherwise, each time it is enabled or asked
// (after `delay` seconds of scaled time when that is above 0); it never watches the conditions. An empty
// list means its own object.
class ObjectEnableManager : public engine::Component {
 public:
  std::vector<engine::Ref<BaseObjectEnableCondition>> objectEnables;
  std::vector<engine::Ref<engine::GameObject>> listObject;
  float delay = 0;

  void OnEnable() override;
  void UpdateObjectEnable();
  // All conditions in order, stopping at the first that fails; an empty list holds.
  bool CheckEnable() const;

  static void Describe(engine::TypeBuilder<ObjectEnableManager>& type);

 private:
  void ApplyObjectEnable();
  engine::Routine DelayedApplyObjectEnable();
};

// Hides its object whenever this component is disabled.
class HideOnDisable : public engine::Component {
 public:
  void OnDisable() override { GetGameObject()->SetActive(false); }
};

}  // namespace tapline
