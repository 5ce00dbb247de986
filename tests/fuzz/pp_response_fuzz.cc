#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ranking/leaderboard_client.h"

// The answer to a posted PP is server data: any body ends in exactly one callback, the record only when it
// was read whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int calls = 0;
  tapline::LeaderboardClient::DeliverPlayerPPResponse(
      std::string_view(reinterpret_cast<const char*>(data), size),
      [&calls](const tapline::PostPlayerPPResponse& response) {
        ++calls;
        for (const tapline::LeaderboardSongPP& entry : response.board) (void)entry.playerId.size();
      },
      [&calls] { ++calls; });
  if (calls != 1) std::abort();
  return 0;
}
