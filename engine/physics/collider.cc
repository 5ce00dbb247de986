/*
 * Turns a 3D collider's transform and size into a world box and tests two such boxes for overlap,
 * while the enable, disable and fixed-step callbacks enrol the collider with the current World's
 * PhysicsWorld3D and ask for its trigger pass.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics_3d.h"

namespace engine {

bool ColliderShape3D::Overlaps(const ColliderShape3D& other) const {
  return std::fabs(center.x - other.center.x) <= extents.x + other.extents.x &&
         std::fabs(center.y - other.center.y) <= extents.y + other.extents.y &&
         std::fabs(center.z - other.center.z) <= extents.z + other.extents.z;
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("center", &Collider::center_).Field("isTrigger", &Collider::isTrigger_);
}

void Collider::OnEnable() {
  World::Current().Service<PhysicsWorld3D>().Register(this);
}

void Collider::OnDisable() {
  World::Current().Service<PhysicsWorld3D>().Unregister(this);
}

void Collider::FixedUpdate() {
  World::Current().Service<PhysicsWorld3D>().FixedStep();
}

// The centre goes through the full transform, but the half size takes only the scale, made
// absolute so that a mirrored object keeps positive extents: size 2 at scale -3 gives 3.
ColliderShape3D BoxCollider::WorldShape() const {
  const Vector3 scale = GetTransform()->LossyScale();
  return {
      GetTransform()->TransformPoint(Center()),
      {std::fabs(size_.x * scale.x) / 2, std::fabs(size_.y * scale.y) / 2, std::fabs(size_.z * scale.z) / 2}};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Inherit<Collider>().Field("size", &BoxCollider::size_);
}

void RegisterPhysics3DTypes() {
  ComponentType::Of<BoxCollider>();
}

}  // namespace engine
