/*
 * Reduces a 2D collider to a world-space shape and does the geometry on it: point tests, overlaps
 * and ray casts for boxes and circles. WorldShape builds the shape from the transform on each
 * call, so no stored shape goes stale when an object moves. The shape's kind then picks the maths.
 * Enabling and disabling keep the collider registered with the current World's PhysicsWorld2D,
 * whose trigger pass FixedUpdate asks for.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/pointer_collider_router.h"

namespace engine {

namespace {

float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}

// Gives the box's nearest point, or `point` itself when it lies inside. std::clamp needs low <=
// high, so extents must not be negative; WorldShape ensures that with absolute values.
Vector2 ClampToBox(Vector2 point, const ColliderShape2D& box) {
  return {std::clamp(point.x, box.center.x - box.extents.x, box.center.x + box.extents.x),
          std::clamp(point.y, box.center.y - box.extents.y, box.center.y + box.extents.y)};
}

bool BoxTouchesCircle(const ColliderShape2D& box, const ColliderShape2D& circle) {
  // A centre inside the box leaves a zero gap and so touches. For a box of half size 1 at the
  // origin and a circle at (4,5), the gap is (3,4), so radius 5 just touches.
  const Vector2 gap = circle.center - ClampToBox(circle.center, box);
  return Dot(gap, gap) <= circle.radius * circle.radius;
}

// The ray is inside while it is between both pairs of edges, so it enters at the later entry and
// leaves at the earlier exit. From (0,0) along (1,0), a box at (5,0) with half size 1 is entered
// at 4 and left at 6: a hit at 4 with normal (-1,0).
std::optional<ColliderShape2D::RayHit> RaycastBox(const ColliderShape2D& box, Vector2 origin,
                                                  Vector2 direction, float maxDistance) {
  const float o[2] = {origin.x, origin.y}, d[2] = {direction.x, direction.y};
  const float lo[2] = {box.center.x - box.extents.x, box.center.y - box.extents.y};
  const float hi[2] = {box.center.x + box.extents.x, box.center.y + box.extents.y};
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 2; ++axis) {
    // Without movement on this axis the ray misses if it starts outside the edges; otherwise the
    // axis sets no limit. Dividing by zero below could give NaN.
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    // Strictly greater, so a ray that meets a corner exactly reports the x face.
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    leave = std::min(leave, t1);
  }
  if (leave < enter || leave < 0) return std::nullopt;
  if (enter <= 0) return ColliderShape2D::RayHit{0, -direction};
  if (enter > maxDistance) return std::nullopt;
  Vector2 normal;
  (enterAxis == 0 ? normal.x : normal.y) = d[enterAxis] > 0 ? -1.0f : 1.0f;
  return ColliderShape2D::RayHit{enter, normal};
}

// Solves for the nearer crossing of the circle; `direction` must be a unit vector, as the
// quadratic's leading term is taken as 1. From (0,0) along (1,0), a circle at (5,0) of radius 1
// gives rest 24, along -5 and discriminant 1, so distance 4.
std::optional<ColliderShape2D::RayHit> RaycastCircle(const ColliderShape2D& circle, Vector2 origin,
                                                     Vector2 direction, float maxDistance) {
  const Vector2 fromCenter = origin - circle.center;
  const float rest = Dot(fromCenter, fromCenter) - circle.radius * circle.radius;
  if (rest <= 0) return ColliderShape2D::RayHit{0, -direction};
  const float along = Dot(fromCenter, direction);
  const float discriminant = along * along - rest;
  // The origin is outside by now, so a positive `along` means the ray is moving away. A negative
  // discriminant means it passes by, and must not reach the square root.
  if (along > 0 || discriminant < 0) return std::nullopt;
  const float distance = -along - std::sqrt(discriminant);
  if (distance > maxDistance) return std::nullopt;
  return ColliderShape2D::RayHit{distance, (origin + direction * distance - circle.center) / circle.radius};
}

}  // namespace

bool ColliderShape2D::Contains(Vector2 point) const {
  if (kind == Kind::Circle) {
    const Vector2 gap = point - center;
    return Dot(gap, gap) <= radius * radius;
  }
  return std::fabs(point.x - center.x) <= extents.x && std::fabs(point.y - center.y) <= extents.y;
}

bool ColliderShape2D::Overlaps(const ColliderShape2D& other) const {
  if (kind == Kind::Box && other.kind == Kind::Box)
    return std::fabs(center.x - other.center.x) <= extents.x + other.extents.x &&
           std::fabs(center.y - other.center.y) <= extents.y + other.extents.y;
  if (kind == Kind::Circle && other.kind == Kind::Circle) {
    const Vector2 gap = center - other.center;
    const float reach = radius + other.radius;
    return Dot(gap, gap) <= reach * reach;
  }
  return kind == Kind::Box ? BoxTouchesCircle(*this, other) : BoxTouchesCircle(other, *this);
}

std::optional<ColliderShape2D::RayHit> ColliderShape2D::Raycast(Vector2 origin, Vector2 direction,
                                                                float maxDistance) const {
  return kind == Kind::Box ? RaycastBox(*this, origin, direction, maxDistance)
                           : RaycastCircle(*this, origin, direction, maxDistance);
}

Bounds ColliderShape2D::ToBounds() const {
  const Vector2 half = kind == Kind::Box ? extents : Vector2(radius, radius);
  return {{center.x, center.y, z}, {half.x, half.y, 0}};
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_);
}

void Collider2D::OnEnable() {
  World& world = World::Current();
  world.Service<PhysicsWorld2D>().Register(this);
  // The result is unused; the call is there to request the router from the World whenever a
  // collider is enabled.
  world.Service<PointerColliderRouter>();
}

void Collider2D::OnDisable() {
  World::Current().Service<PhysicsWorld2D>().Unregister(this);
}

void Collider2D::FixedUpdate() {
  World::Current().Service<PhysicsWorld2D>().FixedStep();
}

Vector2 Collider2D::WorldCenter() const {
  return GetTransform()->TransformPoint(Vector3(offset_)).XY();
}

Vector2 Collider2D::WorldScale() const {
  const Vector3 scale = GetTransform()->LossyScale();
  return {std::fabs(scale.x), std::fabs(scale.y)};
}

ColliderShape2D BoxCollider2D::WorldShape() const {
  const Vector2 scale = WorldScale();
  ColliderShape2D shape;
  shape.kind = ColliderShape2D::Kind::Box;
  shape.center = WorldCenter();
  shape.extents = {std::fabs(size_.x) * scale.x / 2, std::fabs(size_.y) * scale.y / 2};
  shape.z = GetTransform()->Position().z;
  return shape;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size_);
}

ColliderShape2D CircleCollider2D::WorldShape() const {
  const Vector2 scale = WorldScale();
  ColliderShape2D shape;
  shape.kind = ColliderShape2D::Kind::Circle;
  shape.center = WorldCenter();
  // A circle stays a circle under uneven scale: radius 0.5 at scale (2,3) becomes 1.5.
  shape.radius = std::fabs(radius_) * std::max(scale.x, scale.y);
  shape.z = GetTransform()->Position().z;
  return shape;
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius_);
}

}  // namespace engine
