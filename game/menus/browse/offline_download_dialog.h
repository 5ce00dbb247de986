#pragma once

#include <functional>

namespace tapline {

// The question before an offline song download: a rewarded ad pays for it. "Yes" shows the ad (its reward
// runs `onRewarded`; no ad or a skipped one ends in a toast), "No" or a touch outside only closes.
struct OfflineDownloadDialog {
  static void Show(std::function<void()> onRewarded);
};

}  // namespace tapline
