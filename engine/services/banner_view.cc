/*
 * Keeps a banner's loaded, hidden and destroyed state and finds the one to draw at a position.
 * LoadAd hands the request to the loader, and the answer comes back through CompleteLoad, which
 * enters the banner in a shared list of weak pointers that Visible searches. Each change to
 * visible takes the next serial, and the highest serial wins.
 */
#include "engine/services/banner_view.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Every banner that has loaded, for the overlay to find the one to draw; the game holds them.
std::vector<std::weak_ptr<BannerView>>& Loaded() {
  static std::vector<std::weak_ptr<BannerView>> banners;
  return banners;
}

uint64_t nextShownSerial = 0;

}  // namespace

BannerView::BannerView(std::string unitId, BannerSize size, BannerPosition position, Loader loader)
    : unitId_(std::move(unitId)), size_(size), position_(position), loader_(std::move(loader)) {}

std::shared_ptr<BannerView> BannerView::Visible(BannerPosition position) {
  std::shared_ptr<BannerView> latest;
  std::erase_if(Loaded(), [](const std::weak_ptr<BannerView>& banner) { return banner.expired(); });
  for (const std::weak_ptr<BannerView>& weak : Loaded()) {
    std::shared_ptr<BannerView> banner = weak.lock();
    if (banner && banner->IsVisible() && banner->position_ == position &&
        (!latest || banner->shownSerial_ > latest->shownSerial_))
      latest = std::move(banner);
  }
  return latest;
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) {
    loadFailed.Raise({AdErrorCode::InvalidRequest, "the banner was destroyed"});
    return;
  }
  if (loader_) loader_(*this, request);
}

void BannerView::Show() {
  // Showing a banner that is already visible does not renew its serial, so it does not overtake a
  // later one. Before a load this only clears the hidden flag, and CompleteLoad makes the banner
  // visible.
  const bool wasVisible = IsVisible();
  hidden_ = false;
  if (!wasVisible && IsVisible()) BecameVisible();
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
  // An answer that arrives after Destroy is dropped, so it cannot bring the banner back.
  if (destroyed_) return;
  // A failed reload leaves `loaded_` alone, so an ad loaded earlier stays on screen.
  if (error) {
    loadFailed.Raise(std::move(*error));
    return;
  }
  const bool wasVisible = IsVisible();
  loaded_ = true;
  // A banner not held by a shared pointer has an expired weak pointer and is not listed. The
  // search keeps a reloaded banner from being entered twice.
  if (std::weak_ptr<BannerView> self = weak_from_this();
      !self.expired() && std::none_of(Loaded().begin(), Loaded().end(),
                                      [this](const auto& banner) { return banner.lock().get() == this; }))
    Loaded().push_back(std::move(self));
  if (!wasVisible && IsVisible()) BecameVisible();
  loaded.Raise();
}

void BannerView::Click() {
  if (IsVisible()) clicked.Raise();
}

void BannerView::BecameVisible() {
  shownSerial_ = ++nextShownSerial;
  if (onShown) onShown();
}

}  // namespace engine
