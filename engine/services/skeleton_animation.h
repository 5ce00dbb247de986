#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"

namespace engine {

// The area a skeletal character covers, in its object's local space.
struct SkeletonBounds {
  Vector2 center;
  Vector2 size;
  bool operator==(const SkeletonBounds&) const = default;
  static void Describe(RecordBuilder<SkeletonBounds>& r) {
    r.Field("center", &SkeletonBounds::center).Field("size", &SkeletonBounds::size);
  }
};

// Stands in for a skeletal-animation character: it holds what the game sets and reads (tint, alpha,
// bounds, sorting order, triggers; enabled is whether it is drawn) and draws nothing yet. Triggers are kept
// in order for tests.
class SkeletonAnimation : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  const SkeletonBounds& Bounds() const { return bounds_; }
  // The local bounds through the object's transform.
  engine::Bounds WorldBounds() const {
    const Vector2 half = bounds_.size * 0.5f;
    const Transform* t = GetTransform();
    const Vector3 corners[] = {t->TransformPoint({bounds_.center.x - half.x, bounds_.center.y - half.y, 0}),
                               t->TransformPoint({bounds_.center.x + half.x, bounds_.center.y - half.y, 0}),
                               t->TransformPoint({bounds_.center.x - half.x, bounds_.center.y + half.y, 0}),
                               t->TransformPoint({bounds_.center.x + half.x, bounds_.center.y + half.y, 0})};
    return engine::Bounds::Around(corners);
  }
  void SetBounds(SkeletonBounds bounds) { bounds_ = bounds; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void SetTrigger(const std::string& trigger) { triggers_.push_back(trigger); }
  const std::vector<std::string>& Triggers() const { return triggers_; }

  static void Describe(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("color", &SkeletonAnimation::color_)
        .Field("bounds", &SkeletonAnimation::bounds_)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder_)
        .Operation<const std::string&>("SetTrigger", &SkeletonAnimation::SetTrigger);
  }

 private:
  Color color_ = Color::White();
  SkeletonBounds bounds_;
  int sortingOrder_ = 0;
  std::vector<std::string> triggers_;
};

}  // namespace engine
