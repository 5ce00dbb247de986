#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/screen.h"

namespace engine {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, AppOpen };

// "Interstitial", "Rewarded"…, for logs and analytics.
const char* AdKindName(AdKind kind);
bool IsRewardedKind(AdKind kind);

enum class AdErrorCode { Internal, InvalidRequest, NoFill, NotReady, AlreadyShowing, NotInitialized };

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

// What the network reported about the ad it served.
struct AdResponseInfo {
  std::string responseId;
  std::string networkName;
};

// The revenue an impression earned. Micros: 1'000'000 per unit of the currency.
struct AdValue {
  std::string currencyCode;
  int64_t valueMicros = 0;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// Request options; `extras` are passed through to the network (for example "collapsible": "bottom").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// A banner's size in pixels.
struct BannerSize {
  int width = 320;
  int height = 50;
  bool operator==(const BannerSize&) const = default;

  // As wide as the screen in `orientation` (its width and height as Screen reports them for that
  // orientation), with the 320:50 shape of the standard banner, but never taller than 15 % of the screen's
  // height nor shorter than 32 pixels.
  static BannerSize AdaptiveFullWidth(ScreenOrientation orientation);
};

enum class BannerPosition { Top, Bottom };

}  // namespace engine
