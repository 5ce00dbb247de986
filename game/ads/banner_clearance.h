#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Keeps the bottoms of its widgets on the top of the bottom banner's strip as the banner's shape changes,
// for a panel that opens over a screen: the screen's own BannerArea stays the scene's banner area. It looks
// late in the frame, as BannerArea does, so a banner shown by any update of a frame is applied before it is
// drawn.
class BannerClearance : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> raised;

  static void Describe(engine::TypeBuilder<BannerClearance>& type);
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The banner shape last applied; -1 until the first.
  float appliedRatio_ = -1;
};

}  // namespace tapline
