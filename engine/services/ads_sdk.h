#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ad_types.h"
#include "engine/services/banner_view.h"
#include "engine/services/full_screen_ad.h"

namespace engine {

// The ad SDK as the game's ad manager uses it. Every answer comes at a later frame on the main thread.
class AdsSdk {
 public:
  // The loaded ad, or null and why not.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

  virtual ~AdsSdk() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  // 0..1, applied to the sound of video ads.
  virtual void SetAppVolume(float volume) = 0;
  // Requests an interstitial, rewarded, rewarded interstitial or app-open ad (banners use CreateBanner).
  virtual void Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position) = 0;
  // The consent service: refreshes what the player agreed to about ad personalisation, answering with
  // the error when the information could not be had. The desktop has no consent to ask, so by default it
  // answers at the next frame without one.
  virtual void RequestConsentInfoUpdate(std::function<void(std::optional<AdError> error)> done);

 protected:
  // Answers a Load after `delaySeconds` (the next frame at the earliest): a new ad that `present` shows, or
  // no fill. A banner kind is refused as an invalid request.
  static void AnswerLoad(AdKind kind, const std::string& unitId, bool fill, FullScreenAd::Presenter present,
                         LoadCallback done, double delaySeconds = 0);
};

}  // namespace engine
