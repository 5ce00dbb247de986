#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "game/ui/detection/trigger_list.h"

namespace tapline {

// An interface object that fires its triggers when it comes to lie on a partner listed in `otherIDs`,
// by the rectangles of their box colliders alone (UIColliderDetectorManager compares them each fixed step).
class UIColliderDetector : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider;  // taken from the own object at start
  TriggerList triggers;
  std::string myID;
  std::vector<std::string> otherIDs;
  // Partners overlapped and already fired for; a pair re-arms only in a step where it does not overlap.
  std::vector<engine::Ref<UIColliderDetector>> otherColliders;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void OnTrigger();

  static void Describe(engine::TypeBuilder<UIColliderDetector>& type);
};

}  // namespace tapline
