// Platform touch ids to finger ids: apart from the mouse's and the lane keys', stable while held, reused
// once lifted.
#include "engine/input/external_fingers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/input/lane_key_binding.h"

namespace engine {
namespace {

// The ids include both ends of the 64-bit range, zero and a negative, so an id cannot simply be
// narrowed to an int finger. Fingers go by press order instead: the fifth id gets kFirst + 4.
TEST(ExternalFingers, EachHeldIdHasAFingerOfItsOwnAwayFromTheMouseAndTheLaneKeys) {
  ExternalFingers fingers;
  const int64_t ids[] = {0, 7, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), -1};
  for (size_t i = 0; i < std::size(ids); ++i) {
    const int finger = fingers.Press(ids[i]);
    EXPECT_EQ(finger, ExternalFingers::kFirst + static_cast<int>(i));
    EXPECT_NE(finger, 0);
    EXPECT_FALSE(LaneKeyBinding::IsLaneKeyFinger(finger));
  }
  EXPECT_EQ(fingers.Press(7), ExternalFingers::kFirst + 1) << "a repeated press keeps its finger";
  EXPECT_EQ(fingers.Find(std::numeric_limits<int64_t>::max()), ExternalFingers::kFirst + 2);
}

TEST(ExternalFingers, ALiftedIdsFingerIsReusedAndAnUnknownLiftIsIgnored) {
  ExternalFingers fingers;
  fingers.Press(10);
  fingers.Press(11);
  EXPECT_EQ(fingers.Release(10), ExternalFingers::kFirst);
  EXPECT_FALSE(fingers.Find(10).has_value());
  // The first lift forgot the id, so a second one finds nothing to free and comes back empty.
  EXPECT_FALSE(fingers.Release(10).has_value());
  EXPECT_FALSE(fingers.Release(99).has_value());
  // Id 11 still holds kFirst + 1, so 12 takes the gap that 10 left and not kFirst + 2.
  EXPECT_EQ(fingers.Press(12), ExternalFingers::kFirst) << "the lowest free finger";
  fingers.Clear();
  EXPECT_FALSE(fingers.Find(11).has_value());
}

}  // namespace
}  // namespace engine
