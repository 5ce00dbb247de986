#pragma once

#include <string>
#include <string_view>

#include "game/core/game_mode.h"

namespace tapline {

// A song unlocked by watching ads: each watched ad counts, and the one that completes the count unlocks it.
struct SongAdUnlock {
  // The name under which a rewarded ad's claim counts its ad (RewardTickets).
  static constexpr const char* kClaimName = "song_ad_unlock";

  // Counts one watched ad of the song (which `adsToUnlock` ads unlock) and returns how many are still
  // needed; at 0 or below the song is unlocked by this ad.
  static int CountWatchedAd(GameMode mode, std::string_view songId, int adsToUnlock);

  // The claim argument of one watched ad of the song, and its grant: false, counting nothing, when the
  // argument does not read.
  static std::string ClaimArgument(GameMode mode, std::string_view songId, int adsToUnlock);
  static bool GrantClaim(const std::string& argument);
};

}  // namespace tapline
