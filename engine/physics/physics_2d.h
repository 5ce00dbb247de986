#pragma once

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance over the cast's length; 0 for an unbounded cast

  explicit operator bool() const { return collider.IsAlive(); }
  GameObject* GetGameObject() const { return collider ? collider->GetGameObject() : nullptr; }
};

struct PointHit2D {
  Ref<Collider2D> collider;
  Ref<GameObject> gameObject;
  Vector2 point;

  explicit operator bool() const { return collider.IsAlive(); }
};

// The 2D colliders of a World and their trigger contacts (TriggerContacts says when they begin and end).
class PhysicsWorld2D : public WorldService {
 public:
  explicit PhysicsWorld2D(World&) {}

  void Register(Collider2D* collider) { contacts_.Register(collider); }
  void Unregister(Collider2D* collider) { contacts_.Unregister(collider); }
  // Live colliders in the order they were enabled.
  std::vector<Collider2D*> Colliders() const { return contacts_.Colliders(); }

  // The trigger pass; runs once per fixed step however many colliders ask for it.
  void FixedStep() { contacts_.FixedStep(); }

  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

 private:
  TriggerContacts<Collider2D> contacts_;
  bool queriesHitTriggers_ = true;
};

// Queries of the current World's colliders. Layer masks are bits of layers (Layers::Mask); triggers are
// hit unless PhysicsWorld2D says otherwise.
class Physics2D {
 public:
  static constexpr int kAllLayers = -1;

  // The nearest collider along the ray; a ray starting inside one hits it at distance 0. A zero
  // direction hits nothing.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                              int layerMask = kAllLayers);
  // Every collider along the ray, nearest first (enable order among equals).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                              int layerMask = kAllLayers);
  // The collider under the point nearest the camera (smallest z; the latest enabled among equals).
  static PointHit2D OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  // Every collider under the point, in OverlapPoint's order.
  static std::vector<PointHit2D> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
};

// Makes the collider component types known to data loading. Call once at start-up.
void RegisterPhysics2DTypes();

}  // namespace engine
