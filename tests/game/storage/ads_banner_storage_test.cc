// The house-banner storage on an injected UTC clock: clicked flags, counters, the cached list and the day
// between two sendings of the counters.
#include "game/storage/ads_banner_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

class AdsBannerStorageTest : public testing::StorageTest {
 protected:
  // The storage's clock reads this member through the lambda, so a test moves time by assigning to
  // it and needs no new storage. The odd 30 seconds make the cut to the minute visible.
  DateTime now_ = DateTime::FromParts(2026, 3, 7, 10, 0, 30, 0, engine::DateTimeKind::kUtc).Value();
  AdsBannerStorage storage_{[this] { return now_; }};

  std::vector<BannerCounter> Counters() const { return storage_.GetBannerCounters().bannerCounters; }
};

TEST_F(AdsBannerStorageTest, ViewsAndClicksAreCountedPerIdInFirstCountedOrder) {
  storage_.CountViews({"A", "B", "A"});
  storage_.MarkClicked("C");
  storage_.MarkClicked("C");
  storage_.CountViews({"", "", ""});
  storage_.MarkClicked("B");
  // The two numbers are clicks, then views. A is named twice in one call and gets 2 views. B has
  // its view from the first call and a click from the last. C enters with its first click, after
  // B. The empty id is counted like the others.
  EXPECT_EQ(Counters(), (std::vector<BannerCounter>{{"A", 0, 2}, {"B", 1, 1}, {"C", 2, 0}, {"", 0, 3}}));
  // The flag is 1 after two clicks: it says that a click happened, while the number of clicks
  // lives in the counters.
  EXPECT_EQ(PlayerPrefs::GetInt("BannerClickedKey_C"), 1);
  EXPECT_TRUE(storage_.IsClicked("C"));
  // Views alone leave the banner unclicked; ids are case-sensitive.
  EXPECT_FALSE(storage_.IsClicked("A"));
  EXPECT_FALSE(storage_.IsClicked("c"));
  storage_.MarkClicked("");
  // An empty id leaves the bare prefix as the key.
  EXPECT_EQ(PlayerPrefs::GetInt("BannerClickedKey_"), 1);
}

TEST_F(AdsBannerStorageTest, AHundredCountersKeepCountingButTakeNoNewId) {
  std::vector<std::string> ids;
  // Gives id0 to id98, so id99 below is the hundredth id, id100 the first one too many, and id0 a
  // repeat.
  for (int i = 0; i < 99; ++i) ids.push_back("id" + std::to_string(i));
  // One call that passes the hundred still counts its ids in order, then keeps the first hundred.
  ids.push_back("id99");
  ids.push_back("id100");
  ids.push_back("id0");
  storage_.CountViews(ids);
  std::vector<BannerCounter> counters = Counters();
  ASSERT_EQ(counters.size(), 100u);
  // id0 has 2 views although its repeat comes after id100, so going past the limit does not end
  // the counting of a call.
  EXPECT_EQ(counters.front(), (BannerCounter{"id0", 0, 2}));
  EXPECT_EQ(counters.back().bannerId, "id99");

  // Comparing the raw stored text also catches a counter list that was reordered or rewritten with
  // other values.
  const std::string before = PlayerPrefs::GetString(std::string(AdsBannerStorage::kCountersKey));
  storage_.CountViews({"late"});
  storage_.MarkClicked("later");
  EXPECT_EQ(PlayerPrefs::GetString(std::string(AdsBannerStorage::kCountersKey)), before);
  EXPECT_TRUE(storage_.IsClicked("later"));  // the flag is kept, only its count is not

  storage_.MarkClicked("id50");
  // A known id still counts when the list is full: one view from the large call, one click from
  // the line above, in its old place.
  EXPECT_EQ(Counters()[50], (BannerCounter{"id50", 1, 1}));
}

TEST_F(AdsBannerStorageTest, TakingEmptiesTheCountersOnce) {
  EXPECT_TRUE(storage_.TakeBannerCounters().empty());
  storage_.CountViews({"A"});
  EXPECT_EQ(storage_.TakeBannerCounters(), (std::vector<BannerCounter>{{"A", 0, 1}}));
  EXPECT_TRUE(storage_.TakeBannerCounters().empty());
  // Taking removes the key itself and does not store an empty list.
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(AdsBannerStorage::kCountersKey)));
  storage_.CountViews({"B"});
  EXPECT_EQ(Counters(), (std::vector<BannerCounter>{{"B", 0, 1}}));
}

TEST_F(AdsBannerStorageTest, TheCountersAreDueAfterMoreThanADayToTheStoredMinute) {
  // With no stored date the counters are due at once.
  EXPECT_TRUE(storage_.IsEventSubmissionDue());
  storage_.SaveEventSubmissionDate();
  // Seconds are dropped: 10:00:30 is kept as 10:00.
  EXPECT_EQ(PlayerPrefs::GetString(std::string(AdsBannerStorage::kSubmissionDateKey)), "03/07/2026 10:00");
  EXPECT_FALSE(storage_.IsEventSubmissionDue());
  const DateTime stored = DateTime::FromParts(2026, 3, 7, 10, 0, 0, 0, engine::DateTimeKind::kUtc).Value();
  // Exactly 24 hours after the stored 10:00 is not yet due, and one minute more is. The age runs
  // from the stored minute, not from the 10:00:30 at which the date was saved.
  now_ = stored.AddHours(24);
  EXPECT_FALSE(storage_.IsEventSubmissionDue());
  now_ = stored.AddHours(24).AddMinutes(1);
  EXPECT_TRUE(storage_.IsEventSubmissionDue());
  // A clock set back leaves it not due.
  now_ = stored.AddDays(-3);
  EXPECT_FALSE(storage_.IsEventSubmissionDue());
}

TEST_F(AdsBannerStorageTest, TheCachedListComesBackAsSaved) {
  // With nothing stored the result is still an object, empty and expired, so it can be used
  // without a null check.
  std::unique_ptr<CloudAdsBannerCollection> none = storage_.LoadCachedBanners();
  EXPECT_TRUE(none->Expired());
  EXPECT_TRUE(none->All().empty());

  CloudAdsBannerCollection list;
  RawCloudAdsBanner banner;
  banner.id = "home-1";
  banner.adsId = "home-banner";
  // In a raw literal the \n is two characters, a backslash and an n. The record keeps them so
  // through saving and loading, and All() gives a Content with a real line break, as the last
  // check shows.
  banner.text = R"(Lantern Run\nout now)";
  banner.gamePackageIds = {"com.example.lantern"};
  banner.screenType = 3;
  list.banners = {banner};
  list.bannerOrders = {"home-1"};
  list.savedDate = "03/06/2026 22:15:00";
  storage_.SaveCachedBanners(list);
  // Absent texts are written as "", arrays as [].
  const std::string stored = PlayerPrefs::GetString(std::string(AdsBannerStorage::kCacheKey));
  // The description is never set above, yet its member is in the stored text.
  EXPECT_NE(stored.find(R"("description": "")"), std::string::npos) << stored;

  std::unique_ptr<CloudAdsBannerCollection> back = storage_.LoadCachedBanners();
  EXPECT_EQ(back->savedDate, list.savedDate);
  EXPECT_EQ(back->bannerOrders, list.bannerOrders);
  ASSERT_EQ(back->banners.size(), 1u);
  EXPECT_EQ(back->banners[0].text, banner.text);
  EXPECT_EQ(back->banners[0].gamePackageIds, banner.gamePackageIds);
  EXPECT_EQ(back->banners[0].screenType, 3);
  EXPECT_EQ(back->All().at(0)->Content, "Lantern Run\nout now");
}

TEST_F(AdsBannerStorageTest, TextsChangedFromOutsideReadAsAbsent) {
  struct Case {
    std::string_view key;
    const char* text;
  };
  const std::vector<Case> cases = {
      {AdsBannerStorage::kCacheKey, "{not json"},
      {AdsBannerStorage::kCacheKey, R"({"banners": "none"})"},
      {AdsBannerStorage::kCountersKey, R"({"bannerCounters": [{"bannerId": "A", "viewed": "many"}]})"},
      {AdsBannerStorage::kCountersKey, "[]"},
      {AdsBannerStorage::kSubmissionDateKey, "2026-03-07 10:00"},
  };
  for (const Case& c : cases) {
    // Clears the key of the case before, so each round has one bad text and two absent ones. All
    // three reads must then give their empty answer, whichever key is bad.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(std::string(c.key), c.text);
    engine::LogCapture log;
    EXPECT_TRUE(storage_.LoadCachedBanners()->Expired()) << c.text;
    EXPECT_TRUE(storage_.GetBannerCounters().bannerCounters.empty()) << c.text;
    EXPECT_TRUE(storage_.IsEventSubmissionDue()) << c.text;
    // The check comes after all three reads because only the one that meets the bad text logs the
    // error.
    EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::kError)) << c.text;
    // Counting again writes a readable text over a bad one.
    storage_.CountViews({"A"});
    EXPECT_EQ(Counters(), (std::vector<BannerCounter>{{"A", 0, 1}})) << c.text;
  }
  // A count at the top of the range stays there.
  PlayerPrefs::SetString(std::string(AdsBannerStorage::kCountersKey),
                         R"({"bannerCounters": [{"bannerId": "A", "viewed": 2147483647}]})");
  storage_.CountViews({"A"});
  // 2147483647 is the largest 32-bit int, so adding one more view would overflow.
  EXPECT_EQ(Counters()[0].viewed, 2147483647);
}

}  // namespace
}  // namespace tapline
