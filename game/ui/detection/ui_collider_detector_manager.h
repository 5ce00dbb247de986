#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/singleton.h"
#include "game/ui/detection/ui_collider_detector.h"

namespace tapline {

// Compares every registered detector with every other one on each fixed step: the ordered pair (i, j)
// fires i's triggers the first step their rectangles overlap while i lists j's ID.
class UIColliderDetectorManager : public Singleton<UIColliderDetectorManager> {
 public:
  std::vector<engine::Ref<UIColliderDetector>> detectors;  // in registration order

  void RegistorDetector(UIColliderDetector* detector);
  void UnRegistorDetector(UIColliderDetector* detector);
  // Strict edges: rectangles that only touch do not overlap; a zero-size rectangle overlaps nothing.
  static bool IsOverlap(const UIColliderDetector& a, const UIColliderDetector& b);

  void FixedUpdate() override;

  static void Describe(engine::TypeBuilder<UIColliderDetectorManager>& type);

  struct Rect {
    float left, bottom, right, top;
  };

 private:
  void VisitPair(UIColliderDetector& observer, size_t i, UIColliderDetector& partner, size_t j);
  // The rectangle of detectors[index] for this step; empty without a box collider.
  const std::optional<Rect>& CachedRect(const UIColliderDetector& detector, size_t index);

  std::vector<std::optional<Rect>> rects_;  // by index into detectors, during a step only
};

}  // namespace tapline
