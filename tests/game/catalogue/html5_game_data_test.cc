/*
 * Checks a web game's list record: where its downloaded copy lives, whether it can be played from
 * the device, how its creation date reads and how it is built from JSON. The address in fileUrl
 * decides the local path, and that path in turn decides whether a downloaded game counts as
 * present. Bad input has a fixed answer in each case: an empty path, the earliest date or an error
 * result.
 */
#include "game/catalogue/html5_game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/json_value.h"
#include "engine/data/record_json.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The world fixture supplies the data folder that the expected paths are built on and that the
// download test writes into.
class Html5GameDataTest : public engine::testing::WorldTest {
 protected:
  // Downloads keep their local copies in the data folder's download cache.
  static std::string Under(const std::string& relative) {
    // The canonical form has its links resolved, which matters because paths are compared as plain
    // text. The data folder must already exist, as canonical throws on a missing path.
    return (std::filesystem::canonical(engine::DataFolder::Path()) / "download_cache" / relative).string();
  }
  // Builds a record with just the two fields that the path and the device check depend on here.
  // The flag marks a game that comes inside the package.
  static Html5GameData Game(const std::string& fileUrl, bool inPackage = false) {
    Html5GameData game;
    game.fileUrl = fileUrl;
    game.isStreamming = inPackage;
    return game;
  }
};

// The host is dropped and the address's path is kept below the cache, so the same path on two
// hosts gives the same file. In games/../../../outside.html the first step up reaches the root and
// the next ones climb above it, so there is no local file. The percent-encoded dots and the
// backslashes are refused in the same way as plain ones.
TEST_F(Html5GameDataTest, TheLocalFileStaysInsideTheDownloadCacheAndHostsShareOne) {
  const struct {
    const char* fileUrl;
    const char* relative;  // nullptr: no local file
  } cases[] = {
      {"games/a.html", "games/a.html"},
      {"https://cdn.example/games/tap.html", "games/tap.html"},
      {"https://mirror.example/games/tap.html", "games/tap.html"},  // two hosts, one file
      {"../outside.html", nullptr},
      // Dot segments that stay inside the address's path resolve; ones that climb above it are refused.
      {"https://cdn.example/games/../tap.html", "tap.html"},
      {"https://cdn.example/games/../../../outside.html", nullptr},
      {"https://cdn.example/games/%2e%2e/%2e%2e/outside.html", nullptr},
      {"/etc/passwd", nullptr},
      {"//server/share/a.html", nullptr},
      {"games/..\\..\\outside.html", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileUrl);
    const std::string path = Game(c.fileUrl).LocalFilePath();
    // A refused address must give an empty string, not some path inside the cache.
    if (c.relative)
      EXPECT_EQ(path, Under(c.relative));
    else
      EXPECT_EQ(path, "");
  }
}

TEST_F(Html5GameDataTest, APackageGameIsOnTheDeviceAndADownloadedOneOnceItsFileIsThere) {
  // No file is written for this game, so the answer comes from the package flag alone.
  EXPECT_TRUE(Game("games/not_copied.html", true).IsOnDevice()) << "before its copy out of the package";
  const Html5GameData downloaded = Game("https://cdn.example/games/tap.html");
  EXPECT_FALSE(downloaded.IsOnDevice());
  // The local path has a games folder in it, which is made before the file is written there.
  std::filesystem::create_directories(std::filesystem::path(downloaded.LocalFilePath()).parent_path());
  ASSERT_TRUE(
      engine::Files::WriteAllText(downloaded.LocalFilePath(), "<html></html>", engine::DataFolder::Path()));
  EXPECT_TRUE(downloaded.IsOnDevice());
  EXPECT_FALSE(Game("../outside.html").IsOnDevice()) << "a refused path is never on the device";
}

// 2026-02-30 has a month and a day within the usual ranges but is no calendar date, so it counts
// as unreadable like the plain text does. In 05/06/2026 the 05 is the month, giving 6 May.
TEST_F(Html5GameDataTest, AnEmptyOrUnreadableCreationDateIsTheEarliestDate) {
  const struct {
    const char* text;
    int year, month, day;  // 0: the earliest date
  } cases[] = {
      {"", 0, 0, 0},
      {"not a date", 0, 0, 0},
      {"2026-13-40", 0, 0, 0},
      {"2026-02-30", 0, 0, 0},
      {"2026-05-06", 2026, 5, 6},
      {"2026-05-06T10:20:30Z", 2026, 5, 6},
      {"05/06/2026 10:20:30", 2026, 5, 6},  // month first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Html5GameData game;
    game.createdDate = c.text;
    if (c.year == 0) {
      // The earliest date is the one with zero ticks, so it is compared by ticks and the year,
      // month and day checks are skipped.
      EXPECT_EQ(game.CreatedDate().Ticks(), 0);
      continue;
    }
    EXPECT_EQ(game.CreatedDate().Year(), c.year);
    EXPECT_EQ(game.CreatedDate().Month(), c.month);
    EXPECT_EQ(game.CreatedDate().Day(), c.day);
  }
}

// A list record reads by its keys, missing ones keep their defaults and unknown ones are passed over; a
// key of the wrong type is an error rather than a half-read record.
TEST_F(Html5GameDataTest, ARecordReadsByItsKeysAndAWrongTypeIsAnError) {
  engine::Result<nlohmann::json> full = engine::ParseJson(
      R"({"isStreamming":true,"fileUrl":"WebGames/a.html","bannerUrl":"https://img.example/a.png",
          "bannerText":"Game A","bannerId":"a","createdDate":"2026-01-02","extra":[1]})");
  ASSERT_TRUE(full);
  engine::Result<Html5GameData> read = engine::FromJson<Html5GameData>(full.Value());
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_TRUE(read->isStreamming);
  EXPECT_EQ(read->fileUrl, "WebGames/a.html");
  EXPECT_EQ(read->bannerUrl, "https://img.example/a.png");
  EXPECT_EQ(read->bannerText, "Game A");
  EXPECT_EQ(read->bannerId, "a");
  EXPECT_EQ(read->createdDate, "2026-01-02");

  // Only bannerId is given, so the flag stays false and the texts stay empty.
  engine::Result<Html5GameData> sparse = engine::FromJson<Html5GameData>(nlohmann::json{{"bannerId", "b"}});
  ASSERT_TRUE(sparse);
  EXPECT_FALSE(sparse->isStreamming);
  EXPECT_EQ(sparse->fileUrl, "");
  EXPECT_EQ(sparse->createdDate, "");

  // Each text is valid JSON, so parsing succeeds and the failure has to come from the conversion.
  // The first three give a known key a value of the wrong type, and the last two are not objects
  // at all.
  for (const char* wrong : {R"({"isStreamming":"yes"})", R"({"createdDate":{"y":2026}})",
                            R"({"fileUrl":["a"]})", R"([1,2])", R"("text")"}) {
    SCOPED_TRACE(wrong);
    engine::Result<nlohmann::json> json = engine::ParseJson(wrong);
    ASSERT_TRUE(json);
    EXPECT_FALSE(engine::FromJson<Html5GameData>(json.Value()));
  }
}

}  // namespace
}  // namespace tapline
