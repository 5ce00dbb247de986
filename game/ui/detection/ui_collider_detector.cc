/*
 * Keeps a detector in the manager's list only while it is enabled, and fires its triggers when the
 * manager reports a new overlap. While boxCollider is empty, the manager has no rectangle for it
 * and finds no overlap.
 */
#include "game/ui/detection/ui_collider_detector.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ui/detection/ui_collider_detector_manager.h"

namespace tapline {

void UIColliderDetector::OnEnable() {
  UIColliderDetectorManager::Instance()->RegistorDetector(this);
}

void UIColliderDetector::Start() {
  boxCollider = GetComponent<engine::BoxCollider2D>();
}

// otherColliders is kept, so a pair still overlapping after a re-enable does not fire again.
void UIColliderDetector::OnDisable() {
  // Only a manager that exists: disabling never creates one.
  if (auto* manager = engine::FindObjectOfType<UIColliderDetectorManager>(true))
    manager->UnRegistorDetector(this);
}

void UIColliderDetector::OnTrigger() {
  FireTriggers(triggers);
}

void UIColliderDetector::Describe(engine::TypeBuilder<UIColliderDetector>& type) {
  type.Field("boxCollider", &UIColliderDetector::boxCollider)
      .Field("triggers", &UIColliderDetector::triggers)
      .Field("myID", &UIColliderDetector::myID)
      .Field("otherIDs", &UIColliderDetector::otherIDs)
      .Operation("OnTrigger", &UIColliderDetector::OnTrigger);
}

}  // namespace tapline
