#include "game/ads/banner_area.h"

#include "game/ads/ads_manager.h"

namespace tapline {

void BannerArea::LateUpdate() {
  const AdsManager* ads = AdsManager::ins.Get();
  const int height = ads && ads->IsBannerDisplayed() ? static_cast<int>(ads->GetBannerHeight()) : 0;
  if (height == height_) return;
  height_ = height;
  onSizeChanged.Invoke();
}

}  // namespace tapline
