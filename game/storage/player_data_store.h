#pragma once

#include <cstdint>
#include <string_view>

namespace tapline {

// The static store of the player's progress and settings over the preferences, with run flags that live
// in memory only.
class PlayerDataStore {
 public:
  // Debug mode: off at every start; only the hidden switch of the settings screen turns it on.
  inline static bool IsDebugMode = false;

  // The game clock's debug offset in 100 ns ticks, stored as decimal text under "debug-offset-time".
  // Empty or absent text is 0; text that is no 64-bit integer is logged and read as 0.
  static int64_t GetDebugOffsetTime();
  static void SetDebugOffsetTime(std::string_view ticks);
};

}  // namespace tapline
