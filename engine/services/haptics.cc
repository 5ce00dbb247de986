/*
 * Sums the counts of the kinds, StopContinuous calls included.
 */
#include "engine/services/haptics.h"

#include <numeric>

namespace engine {

int CountingHaptics::Total() const {
  return std::accumulate(counts_.begin(), counts_.end(), 0);
}

}  // namespace engine
