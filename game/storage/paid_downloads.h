#pragma once

#include <string_view>

namespace tapline {

// A song's download the player has paid for with an ad. The mark outlives the run, so a download a kill
// cut off starts again without another ad.
struct PaidDownloads {
  static bool IsPaid(std::string_view songId);
  // Written, not committed: the ad's claim commits it with its own settling.
  static void MarkPaid(std::string_view songId);
};

}  // namespace tapline
