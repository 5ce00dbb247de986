#include "game/ui/detection/ui_collider_detector_manager.h"

#include <algorithm>

namespace tapline {
namespace {

using Rect = UIColliderDetectorManager::Rect;

bool RectOf(const UIColliderDetector& detector, Rect& rect) {
  const engine::BoxCollider2D* collider = detector.boxCollider.Get();
  if (!collider) return false;
  const engine::Bounds bounds = collider->WorldBounds();
  rect = {bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y,
          bounds.center.x + bounds.extents.x, bounds.center.y + bounds.extents.y};
  return true;
}

bool Inside(const Rect& a, const Rect& b) {
  return b.right > a.left && b.left < a.right && b.top > a.bottom && b.bottom < a.top;
}

// By key, without resolving every entry: a dead entry never equals a live item.
template <class T>
auto Find(std::vector<engine::Ref<T>>& list, const T* item) {
  const engine::ObjectKey key = item->Key();
  return std::find_if(list.begin(), list.end(), [key](const engine::Ref<T>& e) { return e.Key() == key; });
}

}  // namespace

void UIColliderDetectorManager::RegistorDetector(UIColliderDetector* detector) {
  if (detector && Find(detectors, detector) == detectors.end()) detectors.emplace_back(detector);
}

void UIColliderDetectorManager::UnRegistorDetector(UIColliderDetector* detector) {
  if (!detector) return;
  if (auto it = Find(detectors, detector); it != detectors.end()) detectors.erase(it);
}

bool UIColliderDetectorManager::IsOverlap(const UIColliderDetector& a, const UIColliderDetector& b) {
  Rect ra, rb;
  if (!RectOf(a, ra) || !RectOf(b, rb)) return false;
  return Inside(ra, rb) || Inside(rb, ra);
}

void UIColliderDetectorManager::FixedUpdate() {
  // By index over the live list: a fired trigger may register or unregister detectors mid-walk. The
  // rectangles are read once per step and read anew after any trigger, the only code that runs inside
  // the walk and could move a collider.
  rects_.assign(detectors.size(), std::nullopt);
  for (size_t i = 0; i < detectors.size(); ++i) {
    UIColliderDetector* observer = detectors[i].Get();
    if (!observer || observer->triggers.empty()) continue;
    for (size_t j = 0; j < detectors.size() && i < detectors.size(); ++j) {
      if (i == j) continue;
      observer = detectors[i].Get();
      UIColliderDetector* partner = detectors[j].Get();
      if (observer && partner) VisitPair(*observer, i, *partner, j);
    }
  }
  rects_.clear();
}

const std::optional<UIColliderDetectorManager::Rect>& UIColliderDetectorManager::CachedRect(
    const UIColliderDetector& detector, size_t index) {
  if (index >= rects_.size()) rects_.resize(detectors.size());
  std::optional<Rect>& slot = rects_[index];
  if (!slot) {
    Rect rect;
    if (RectOf(detector, rect)) slot = rect;
  }
  return slot;
}

void UIColliderDetectorManager::VisitPair(UIColliderDetector& observer, size_t i, UIColliderDetector& partner,
                                          size_t j) {
  if (observer.triggers.empty()) return;
  const std::vector<std::string>& ids = observer.otherIDs;
  if (std::find(ids.begin(), ids.end(), partner.myID) == ids.end()) return;
  auto known = Find(observer.otherColliders, &partner);
  const std::optional<Rect>& a = CachedRect(observer, i);
  const std::optional<Rect>& b = CachedRect(partner, j);
  if (a && b && (Inside(*a, *b) || Inside(*b, *a))) {
    if (known != observer.otherColliders.end()) return;
    const engine::Ref<UIColliderDetector> self(&observer), other(&partner);
    observer.OnTrigger();
    rects_.assign(detectors.size(), std::nullopt);
    // A trigger may have destroyed either side; the pair is recorded only while both live.
    if (self && other) self->otherColliders.push_back(other);
  } else if (known != observer.otherColliders.end()) {
    observer.otherColliders.erase(known);
  }
}

void UIColliderDetectorManager::Describe(engine::TypeBuilder<UIColliderDetectorManager>& type) {
  type.Field("detectors", &UIColliderDetectorManager::detectors);
}

}  // namespace tapline
