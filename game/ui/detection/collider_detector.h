#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_3d.h"
#include "game/ui/detection/trigger_list.h"

namespace tapline {

// Fires `triggers` when a trigger contact (3D or 2D) with a listed partner (a ColliderDetector whose `myID`
// is in `otherIDs`) begins, and `triggersExit` when it ends.
class ColliderDetector : public engine::Component, public engine::ITriggerHandler {
 public:
  TriggerList triggers;
  TriggerList triggersExit;
  std::string myID;
  std::vector<std::string> otherIDs;

  void FireEnterTriggers();
  void FireExitTriggers();

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static void Describe(engine::TypeBuilder<ColliderDetector>& type);

 private:
  bool IsPartner(const engine::Component* other) const;
};

}  // namespace tapline
