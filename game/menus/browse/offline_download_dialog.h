#pragma once

#include <functional>
#include <string>

namespace tapline {

// The question before an offline song download: a rewarded ad pays for it. "Yes" shows the ad (its reward
// runs `onRewarded`; no ad or a skipped one ends in a toast), "No" or a touch outside only closes. A song
// whose download is paid for already runs `onRewarded` at once.
struct OfflineDownloadDialog {
  static void Show(const std::string& songId, std::function<void()> onRewarded);
};

}  // namespace tapline
