#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"

namespace engine {

// A collider's area in world space. Boxes stay axis-aligned: a rotation moves their centre (the offset
// turns with the transform) but does not turn them.
struct ColliderShape2D {
  enum class Kind { Box, Circle };
  struct RayHit {
    float distance;
    Vector2 normal;
  };

  Kind kind = Kind::Box;
  Vector2 center;
  Vector2 extents;   // boxes: half size
  float radius = 0;  // circles
  float z = 0;       // the transform's depth, for picking the nearest of overlapping colliders

  // Edges count as inside.
  bool Contains(Vector2 point) const;
  bool Overlaps(const ColliderShape2D& other) const;
  // Where a ray from `origin` along the unit `direction` first enters the shape, within `maxDistance`.
  // A ray starting inside hits at distance 0, its normal facing back along the ray.
  std::optional<RayHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;
  Bounds ToBounds() const;
};

// Base of the 2D colliders: an area on its object for ray casts, point tests, pointer presses and
// trigger notices. Only enabled colliders on active objects take part.
class Collider2D : public Component {
 public:
  // From the transform's position, in local units (scaled and turned with the transform).
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  virtual ColliderShape2D WorldShape() const = 0;
  // The world box around the area: centre and half size, with the transform's position and lossy scale.
  Bounds WorldBounds() const { return WorldShape().ToBounds(); }
  bool OverlapPoint(Vector2 point) const { return WorldShape().Contains(point); }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  Vector2 WorldCenter() const;
  Vector2 WorldScale() const;  // absolute lossy scale in x and y

 private:
  Vector2 offset_;
  bool isTrigger_ = false;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  ColliderShape2D WorldShape() const override;

  static void Describe(TypeBuilder<BoxCollider2D>& t);

 private:
  Vector2 size_ = Vector2::One();
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  // The radius grows with the larger of the x and y scales.
  ColliderShape2D WorldShape() const override;

  static void Describe(TypeBuilder<CircleCollider2D>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
