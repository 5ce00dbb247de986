#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/time.h"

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

void PhysicsWorld2D::Register(Collider2D* collider) {
  const Ref<Collider2D> ref(collider);
  if (std::find(colliders_.begin(), colliders_.end(), ref) == colliders_.end()) colliders_.push_back(ref);
}

void PhysicsWorld2D::Unregister(Collider2D* collider) {
  const Ref<Collider2D> ref(collider);
  std::erase_if(colliders_, [&](const Ref<Collider2D>& c) { return c == ref || !c; });
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& contact) {
    if (contact.a != ref && contact.b != ref) return false;
    ended.push_back(contact);
    contactKeys_.erase(contact.key);
    return true;
  });
  for (const Contact& contact : ended) NotifyExit(contact);
}

std::vector<Collider2D*> PhysicsWorld2D::Colliders() const {
  std::vector<Collider2D*> live;
  for (const Ref<Collider2D>& c : colliders_)
    if (Collider2D* collider = c.Get()) live.push_back(collider);
  return live;
}

std::pair<uint64_t, uint64_t> PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  const uint64_t ka = a.Key().Packed(), kb = b.Key().Packed();
  return {std::min(ka, kb), std::max(ka, kb)};
}

void PhysicsWorld2D::NotifyExit(const Contact& contact) {
  Collider2D* a = contact.a.Get();
  Collider2D* b = contact.b.Get();
  if (a)
    detail::NotifyHandlers<ITriggerHandler>(a->GetGameObject(), "OnTriggerExit2D",
                                            [&](ITriggerHandler& h) { h.OnTriggerExit2D(contact.b.Get()); });
  if (b)
    detail::NotifyHandlers<ITriggerHandler>(b->GetGameObject(), "OnTriggerExit2D",
                                            [&](ITriggerHandler& h) { h.OnTriggerExit2D(contact.a.Get()); });
}

void PhysicsWorld2D::FixedStep() {
  const double now = Time::State().fixedTime;
  if (now == lastFixedTime_) return;
  lastFixedTime_ = now;

  const std::vector<Collider2D*> live = Colliders();
  std::vector<ColliderShape2D> shapes;
  shapes.reserve(live.size());
  for (const Collider2D* c : live) shapes.push_back(c->WorldShape());
  std::vector<Contact> current;
  std::set<std::pair<uint64_t, uint64_t>> currentKeys;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      if (!live[i]->IsTrigger() && !live[j]->IsTrigger()) continue;
      if (live[i]->GetGameObject() == live[j]->GetGameObject() || !shapes[i].Overlaps(shapes[j])) continue;
      current.push_back({live[i], live[j], KeyOf(*live[i], *live[j])});
      currentKeys.insert(current.back().key);
    }

  std::vector<Contact> ended, begun;
  for (const Contact& contact : contacts_)
    if (!currentKeys.contains(contact.key)) ended.push_back(contact);
  for (const Contact& contact : current)
    if (!contactKeys_.contains(contact.key)) begun.push_back(contact);
  contacts_ = std::move(current);
  contactKeys_ = std::move(currentKeys);

  for (const Contact& contact : ended) NotifyExit(contact);
  for (const Contact& contact : begun) {
    // An earlier notice may have ended this contact already.
    if (!contactKeys_.contains(contact.key)) continue;
    detail::NotifyHandlers<ITriggerHandler>(contact.a->GetGameObject(), "OnTriggerEnter2D",
                                            [&](ITriggerHandler& h) { h.OnTriggerEnter2D(contact.b.Get()); });
    if (Collider2D* b = contact.b.Get(); b && contactKeys_.contains(contact.key))
      detail::NotifyHandlers<ITriggerHandler>(
          b->GetGameObject(), "OnTriggerEnter2D",
          [&](ITriggerHandler& h) { h.OnTriggerEnter2D(contact.a.Get()); });
  }
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float length = direction.Magnitude();
  if (!(length > 0) || !(distance >= 0)) return hits;
  const Vector2 unit = direction / length;
  const PhysicsWorld2D& physics = Physics();
  for (Collider2D* c : physics.Colliders()) {
    if (!Queried(*c, layerMask, physics.QueriesHitTriggers())) continue;
    if (auto hit = c->WorldShape().Raycast(origin, unit, distance)) {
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
