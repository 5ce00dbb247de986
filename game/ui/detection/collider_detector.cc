/*
 * Turns physics trigger contacts into two lists of triggers. The 2D and 3D handlers pass the other
 * collider to IsPartner and fire the enter or exit list on a match. No contacts are counted, so a
 * second matching contact fires the list again even while the first one lasts.
 */
#include "game/ui/detection/collider_detector.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace tapline {

void ColliderDetector::FireEnterTriggers() {
  FireTriggers(triggers);
}

void ColliderDetector::FireExitTriggers() {
  FireTriggers(triggersExit);
}

// The match is one-sided: it reads the partner's myID against this object's otherIDs, so the
// partner needs its own entry to react to the same contact. A null collider or one without a
// detector is no partner.
bool ColliderDetector::IsPartner(const engine::Component* other) const {
  const ColliderDetector* partner = other ? other->GetComponent<ColliderDetector>() : nullptr;
  return partner && std::find(otherIDs.begin(), otherIDs.end(), partner->myID) != otherIDs.end();
}

void ColliderDetector::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsPartner(other)) FireEnterTriggers();
}

void ColliderDetector::OnTriggerExit2D(engine::Collider2D* other) {
  if (IsPartner(other)) FireExitTriggers();
}

void ColliderDetector::OnTriggerEnter(engine::Collider* other) {
  if (IsPartner(other)) FireEnterTriggers();
}

void ColliderDetector::OnTriggerExit(engine::Collider* other) {
  if (IsPartner(other)) FireExitTriggers();
}

void ColliderDetector::Describe(engine::TypeBuilder<ColliderDetector>& type) {
  type.Field("triggers", &ColliderDetector::triggers)
      .Field("triggersExit", &ColliderDetector::triggersExit)
      .Field("myID", &ColliderDetector::myID)
      .Field("otherIDs", &ColliderDetector::otherIDs)
      .Operation("FireEnterTriggers", &ColliderDetector::FireEnterTriggers)
      .Operation("FireExitTriggers", &ColliderDetector::FireExitTriggers);
}

}  // namespace tapline
