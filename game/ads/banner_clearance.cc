#include "game/ads/banner_clearance.h"

#include "game/ads/banner_area.h"

namespace tapline {

void BannerClearance::Describe(engine::TypeBuilder<BannerClearance>& type) {
  type.Field("raised", &BannerClearance::raised);
}

void BannerClearance::OnEnable() {
  // The banner may have changed while the panel was closed.
  appliedRatio_ = -1;
  LateUpdate();
}

void BannerClearance::LateUpdate() {
  if (BannerArea::heightDevideWidth == appliedRatio_) return;
  appliedRatio_ = BannerArea::heightDevideWidth;
  BannerArea::RaiseOnStrip(*GetGameObject(), raised, appliedRatio_);
}

}  // namespace tapline
