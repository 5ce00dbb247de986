#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ad_types.h"
#include "engine/services/service_event.h"

namespace engine {

// A banner slot at the top or bottom of the screen. LoadAd asks the provider for an ad; the banner is
// drawn while it is loaded and not hidden. Every event reaches its handlers at a later frame.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  using Loader = std::function<void(BannerView&, const AdRequest&)>;

  // Runs whenever a banner becomes visible, so the overlay that draws it can come up in any scene.
  inline static std::function<void()> onShown;
  // The banner drawn at `position`: of the visible ones held by shared pointers, the one shown last;
  // null when none is.
  static std::shared_ptr<BannerView> Visible(BannerPosition position);

  BannerView(std::string unitId, BannerSize size, BannerPosition position, Loader loader);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& UnitId() const { return unitId_; }
  BannerPosition Position() const { return position_; }
  int WidthInPixels() const { return size_.width; }
  int HeightInPixels() const { return size_.height; }

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide() { hidden_ = true; }
  // Hides it for good and drops every handler.
  void Destroy();

  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }

  ServiceEvent<> loaded{"banner loaded"};
  ServiceEvent<AdError> loadFailed{"banner load failed"};
  ServiceEvent<> clicked{"banner clicked"};
  ServiceEvent<AdValue> paid{"banner paid"};

  // Provider and test side: the answer to the last LoadAd, raised as loaded or loadFailed.
  void CompleteLoad(std::optional<AdError> error);
  // The player tapped the banner where it is drawn: raises clicked while it is visible.
  void Click();

 private:
  std::string unitId_;
  BannerSize size_;
  BannerPosition position_;
  Loader loader_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  uint64_t shownSerial_ = 0;  // orders the banners by when they last became visible

  void BecameVisible();
};

}  // namespace engine
