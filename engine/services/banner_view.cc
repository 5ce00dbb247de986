#include "engine/services/banner_view.h"

namespace engine {

BannerView::BannerView(std::string unitId, BannerSize size, BannerPosition position, Loader loader)
    : unitId_(std::move(unitId)), size_(size), position_(position), loader_(std::move(loader)) {}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) {
    loadFailed.Raise({AdErrorCode::InvalidRequest, "the banner was destroyed"});
    return;
  }
  if (loader_) loader_(*this, request);
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  loaded.Clear();
  loadFailed.Clear();
  clicked.Clear();
  paid.Clear();
}

void BannerView::CompleteLoad(std::optional<AdError> error) {
  if (destroyed_) return;
  if (error) {
    loadFailed.Raise(std::move(*error));
    return;
  }
  loaded_ = true;
  loaded.Raise();
}

}  // namespace engine
