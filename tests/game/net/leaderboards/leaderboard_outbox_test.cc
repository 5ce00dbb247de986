#include "game/net/leaderboards/leaderboard_outbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/storage/dat_file_store.h"

namespace tapline {
namespace {

OutboxPost Post(const char* entry, float value) {
  return {"PostTotalPP", "board", entry, value, "{}", 0, ""};
}

// A post whose value is not a number (a damaged file) reads as absent: it neither blocks a real post of
// its board and entry nor outlives that post's answer, and the file's other posts stay. A failed post
// without a number is not kept either.
TEST(LeaderboardOutboxTest, APostWithoutAFiniteValueNeitherBlocksNorOutlivesARealOne) {
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(DatFileStore::Instance().Save(OutboxPosts{{Post("me", bad), Post("other", 4)}},
                                              LeaderboardOutbox::kFileName));
    ASSERT_EQ(LeaderboardOutbox::Pending().size(), 1u);
    EXPECT_EQ(LeaderboardOutbox::Pending()[0].entry, "other");

    LeaderboardOutbox::Keep(Post("me", 7));
    ASSERT_EQ(LeaderboardOutbox::Pending().size(), 2u);
    EXPECT_EQ(LeaderboardOutbox::Pending()[1].value, 7);
    LeaderboardOutbox::Drop("PostTotalPP", "board", "me", 7);
    ASSERT_EQ(LeaderboardOutbox::Pending().size(), 1u);
    EXPECT_EQ(LeaderboardOutbox::Pending()[0].entry, "other");

    LeaderboardOutbox::Keep(Post("new", bad));
    EXPECT_EQ(LeaderboardOutbox::Pending().size(), 1u);
    ASSERT_TRUE(DatFileStore::Instance().Delete(LeaderboardOutbox::kFileName));
  }
}

}  // namespace
}  // namespace tapline
