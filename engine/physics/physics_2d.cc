/*
 * Answers ray and point queries against the current World's registered 2D colliders. A query walks
 * the whole list, drops colliders that the layer mask or the trigger setting excludes, and tests
 * the world shape of the rest. The hits are then sorted stably, so ties keep the order in which
 * they were collected. The single-hit queries take the front of the full list, or return an empty
 * hit, and so cost as much as the full ones.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/core/layers.h"

namespace engine {

namespace {

bool Queried(const Collider2D& collider, int layerMask, bool hitTriggers) {
  return (layerMask & Layers::Mask(collider.GetGameObject()->Layer())) != 0 &&
         (hitTriggers || !collider.IsTrigger());
}

PhysicsWorld2D& Physics() {
  return World::Current().Service<PhysicsWorld2D>();
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float length = direction.Magnitude();
  // Written as negated comparisons so that NaN is refused along with a zero direction and a
  // negative distance; an infinite distance passes.
  if (!(length > 0) || !(distance >= 0)) return hits;
  const Vector2 unit = direction / length;
  const PhysicsWorld2D& physics = Physics();
  for (Collider2D* c : physics.Colliders()) {
    if (!Queried(*c, layerMask, physics.QueriesHitTriggers())) continue;
    if (auto hit = c->WorldShape().Raycast(origin, unit, distance)) {
      // A hit at 4 on a cast of 10 gives 0.4. A zero-length cast gets 0 instead of dividing 0 by
      // 0.
      const float fraction = std::isfinite(distance) && distance > 0 ? hit->distance / distance : 0;
      hits.push_back({c, origin + unit * hit->distance, hit->normal, hit->distance, fraction});
    }
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<PointHit2D> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  struct Found {
    PointHit2D hit;
    float z;
  };
  std::vector<Found> found;
  const PhysicsWorld2D& physics = Physics();
  // Colliders() returns a new vector on each call, so it is held here: rbegin and rend must come
  // from the same one.
  const std::vector<Collider2D*> colliders = physics.Colliders();
  // Latest enabled first, so that the stable sort keeps it first among equal depths.
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
    Collider2D* c = *it;
    if (!Queried(*c, layerMask, physics.QueriesHitTriggers())) continue;
    const ColliderShape2D shape = c->WorldShape();
    if (shape.Contains(point)) found.push_back({{c, c->GetGameObject(), point}, shape.z});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.z < b.z; });
  std::vector<PointHit2D> hits;
  for (Found& f : found) hits.push_back(std::move(f.hit));
  return hits;
}

PointHit2D Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  std::vector<PointHit2D> hits = OverlapPointAll(point, layerMask);
  return hits.empty() ? PointHit2D{} : hits.front();
}

void RegisterPhysics2DTypes() {
  ComponentType::Of<BoxCollider2D>();
  ComponentType::Of<CircleCollider2D>();
}

}  // namespace engine
