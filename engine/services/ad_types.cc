/*
 * Names the ad kinds, tells which ones pay a reward, and fits a full-width banner to the screen.
 */
#include "engine/services/ad_types.h"

#include <algorithm>
#include <cmath>

namespace engine {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Rewarded:
      return "Rewarded";
    case AdKind::RewardedInterstitial:
      return "RewardedInterstitial";
    case AdKind::Banner:
      return "Banner";
    case AdKind::AppOpen:
      return "AppOpen";
  }
  return "Unknown";
}

bool IsRewardedKind(AdKind kind) {
  return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

BannerSize BannerSize::AdaptiveFullWidth(ScreenOrientation orientation) {
  const bool wantLandscape =
      orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
  int width = Screen::Width();
  int height = Screen::Height();
  // Width and height describe the current orientation, so they trade places when the other one is
  // asked for.
  if (wantLandscape != Screen::IsLandscape()) std::swap(width, height);
  const int shaped = static_cast<int>(std::lround(width * 50.0 / 320.0));
  const int tallest = static_cast<int>(std::lround(height * 0.15));
  // On a 1080 by 1920 portrait screen shaped is 169 and tallest 288, giving 169. The floor of 32
  // is applied last, so it wins over the 15 % cap on a very low screen.
  return {width, std::max(32, std::min(shaped, tallest))};
}

}  // namespace engine
