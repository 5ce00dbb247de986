#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace engine {

// A 3D collider's box in world space: centre and half size along the world axes.
struct ColliderShape3D {
  Vector3 center;
  Vector3 extents;

  // Touching faces count as overlapping, as 2D edges do.
  bool Overlaps(const ColliderShape3D& other) const;
};

// Base of the 3D colliders. They take part in trigger contacts only (there are no rigid bodies, ray
// casts or pointer presses in 3D): only enabled colliders on active objects, and only with other 3D
// colliders.
class Collider : public Component {
 public:
  // From the transform's position, in local units (scaled and turned with the transform).
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  virtual ColliderShape3D WorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  static void Describe(TypeBuilder<Collider>& t);

 private:
  Vector3 center_;
  bool isTrigger_ = false;
};

// A box that stays axis-aligned: a rotation moves its centre but does not turn it.
class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size) { size_ = size; }

  ColliderShape3D WorldShape() const override;

  static void Describe(TypeBuilder<BoxCollider>& t);

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
