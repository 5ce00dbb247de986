#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {

// The 3D colliders of a World and their trigger contacts (TriggerContacts says when they begin and end);
// they never meet the 2D ones.
class PhysicsWorld3D : public WorldService {
 public:
  explicit PhysicsWorld3D(World&) {}

  void Register(Collider* collider) { contacts_.Register(collider); }
  void Unregister(Collider* collider) { contacts_.Unregister(collider); }
  // Live colliders in the order they were enabled.
  std::vector<Collider*> Colliders() const { return contacts_.Colliders(); }
  // The trigger pass; runs once per fixed step however many colliders ask for it.
  void FixedStep() { contacts_.FixedStep(); }

 private:
  TriggerContacts<Collider> contacts_;
};

// Makes the 3D collider types known to data loading. Call once at start-up.
void RegisterPhysics3DTypes();

}  // namespace engine
