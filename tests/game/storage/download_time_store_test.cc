/*
 * Checks the download stamps kept in the player preferences: how an address becomes a key, how a
 * time becomes text, and when the age read from that text passes the allowed hours. IsExpired
 * takes no time as a parameter, so the tests place their stamps relative to the present moment
 * instead of setting a clock.
 */
#include "game/storage/download_time_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

class DownloadStamps : public testing::StorageTest {
 protected:
  // A stamp written `minutesAgo` before now (negative: in the future).
  void StampAgo(const std::string& url, double minutesAgo) {
    stamps_.SetDownloadTime(DateTime::UtcNow().AddMinutes(-minutesAgo), url);
  }
  DownloadTimeStore stamps_;
};

TEST_F(DownloadStamps, KeysKeepOnlyLettersDigitsUnderscoresAndPoints) {
  struct KeyCase {
    const char* url;
    const char* key;
  };
  // In the second address the percent sign goes but its digits stay, so %20 leaves 20. In the last
  // one both accented letters go, which leaves t_1.bundle.
  const std::vector<KeyCase> cases = {
      {"maps/s1/map-02.bundle", "CachedAssetDataKey/mapss1map02.bundle"},
      {"https://cdn.example/a b/c%20d.png?x=1", "CachedAssetDataKey/httpscdn.exampleabc20d.pngx1"},
      {"", "CachedAssetDataKey/"},
      {"été_1.bundle", "CachedAssetDataKey/t_1.bundle"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(DownloadTimeStore::GetStampKey(c.url), c.key) << c.url;
}

TEST_F(DownloadStamps, TheStampIsUtcToTheMinuteInTheGameForm) {
  const DateTime written =
      DateTime::FromParts(2025, 3, 7, 14, 5, 59, 900, engine::DateTimeKind::kUtc).Value();
  stamps_.SetDownloadTime(written, "maps/a.bundle");
  // The 59.9 seconds are cut, not rounded up to 14:06.
  EXPECT_EQ(PlayerPrefs::GetString("CachedAssetDataKey/mapsa.bundle", ""), "03/07/2025 14:05");
}

TEST_F(DownloadStamps, ACopyIsStaleOnlyWhenStrictlyOlderThanItsHours) {
  struct AgeCase {
    const char* what;
    double minutesAgo;  // NAN: no stamp
    int hours;
    bool expired;
  };
  // The row for life 0 uses 1.5 minutes so that the age is clearly above zero even after the cut
  // to the minute.
  const std::vector<AgeCase> cases = {
      {"no stamp, even for a very long life", NAN, 999999, true},
      {"written two hours ago, three of life", 120, 3, false},
      {"written four hours ago, three of life", 240, 3, true},
      {"life 0 once a minute has passed", 1.5, 0, true},
      {"a negative life expires any stamp", 0, -1, true},
      {"a stamp in the future stays fresh", -600, 1, false},
      {"the default life keeps a year-old copy", 365 * 24 * 60, 999999, false},
  };
  for (const AgeCase& c : cases) {
    // The row's text makes each address different, so no row finds the stamp of another.
    const std::string url = std::string("https://files.example/") + c.what;
    // NAN does not equal itself, so the row without a stamp needs isnan.
    if (!std::isnan(c.minutesAgo)) StampAgo(url, c.minutesAgo);
    EXPECT_EQ(stamps_.IsExpired(url, c.hours), c.expired) << c.what;
  }
}

TEST_F(DownloadStamps, TheMinuteCutMakesACopyExpireUpToAMinuteEarly) {
  // Written 60 minutes and some seconds ago; the stamp holds the minute, so the age reads a bit above an
  // hour.
  const DateTime now = DateTime::UtcNow();
  // Lands on second 59 of the minute before. With now at 10:20:30, written is 09:19:59 and the
  // stamp 09:19, so the age reads 61.5 minutes: over one hour, well under two.
  const DateTime written = now.AddMinutes(-60).AddSeconds(-now.Second() - 1);
  stamps_.SetDownloadTime(written, "a");
  EXPECT_TRUE(stamps_.IsExpired("a", 1));
  EXPECT_FALSE(stamps_.IsExpired("a", 2));
}

TEST_F(DownloadStamps, AddressesDifferingOnlyInStrippedCharactersShareAStampButSchemesDoNot) {
  StampAgo("maps/a-1.bundle", 0);
  EXPECT_FALSE(stamps_.IsExpired("maps/a1.bundle", 1));
  StampAgo("maps/a/b.bundle", 0);
  EXPECT_FALSE(stamps_.IsExpired("maps/ab.bundle", 1));
  StampAgo("https://h/x.bundle", 0);
  // The s of https is a letter and stays in the key: httpshx.bundle against httphx.bundle.
  EXPECT_TRUE(stamps_.IsExpired("http://h/x.bundle", 1));
}

TEST_F(DownloadStamps, AnUnreadableStampMeansExpired) {
  for (const char* text : {"2025-03-07 14:05", "13/40/2025 25:61", "03/07/2025 14:05:00", "soon", " "}) {
    PlayerPrefs::SetString("CachedAssetDataKey/mapsa.bundle", text);
    // With 999999 hours of life, only a stamp that does not parse can make the copy expired.
    EXPECT_TRUE(stamps_.IsExpired("maps/a.bundle", 999999)) << text;
  }
}

}  // namespace
}  // namespace tapline
