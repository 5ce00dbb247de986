#pragma once

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"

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

// Receives trigger notices on a component: when an enabled collider of its object starts or stops
// overlapping another one, where at least one of the two is a trigger.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

namespace detail {

// Calls `call(handler)` on every enabled component of an active object that implements Handler, each
// guarded. Receivers are found first, so a call may add or remove components.
template <class Handler, class F>
void NotifyHandlers(GameObject* object, const char* where, F&& call) {
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> receivers;
  for (Component* c : object->GetComponents<Component>())
    if (dynamic_cast<Handler*>(c)) receivers.emplace_back(c);
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.Get(); c && c->IsActiveAndEnabled())
      Guarded(where, [&] { call(*dynamic_cast<Handler*>(c)); });
}

}  // namespace detail

// The colliders of a World and their trigger contacts. Colliders join while enabled on an active object.
// Trigger contacts are checked once per fixed step (there are no rigid bodies: every collider may
// touch every other, except those of one object). Exits come before enters; a collider that leaves
// (disabled, deactivated, destroyed) ends its contacts at once.
class PhysicsWorld2D : public WorldService {
 public:
  explicit PhysicsWorld2D(World&) {}

  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  // Live colliders in the order they were enabled.
  std::vector<Collider2D*> Colliders() const;

  // The trigger pass; runs once per fixed step however many colliders ask for it.
  void FixedStep();

  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

 private:
  struct Contact {
    Ref<Collider2D> a, b;
    std::pair<uint64_t, uint64_t> key;
  };
  static std::pair<uint64_t, uint64_t> KeyOf(const Collider2D& a, const Collider2D& b);
  static void NotifyExit(const Contact& contact);

  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Contact> contacts_;
  std::set<std::pair<uint64_t, uint64_t>> contactKeys_;
  double lastFixedTime_ = -1;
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
