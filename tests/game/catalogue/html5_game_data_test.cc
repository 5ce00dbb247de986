#include "game/catalogue/html5_game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class Html5GameDataTest : public engine::testing::WorldTest {
 protected:
  static std::string Under(const std::string& relative) {
    return (std::filesystem::canonical(engine::DataFolder::Path()) / relative).string();
  }
  static Html5GameData Game(const std::string& fileUrl, bool inPackage = false) {
    Html5GameData game;
    game.fileUrl = fileUrl;
    game.isStreamming = inPackage;
    return game;
  }
};

TEST_F(Html5GameDataTest, TheLocalFileStaysInsideTheDataFolderAndHostsShareOne) {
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
    if (c.relative)
      EXPECT_EQ(path, Under(c.relative));
    else
      EXPECT_EQ(path, "");
  }
}

TEST_F(Html5GameDataTest, APackageGameIsOnTheDeviceAndADownloadedOneOnceItsFileIsThere) {
  EXPECT_TRUE(Game("games/not_copied.html", true).IsOnDevice()) << "before its copy out of the package";
  const Html5GameData downloaded = Game("https://cdn.example/games/tap.html");
  EXPECT_FALSE(downloaded.IsOnDevice());
  std::filesystem::create_directories(std::filesystem::path(downloaded.LocalFilePath()).parent_path());
  ASSERT_TRUE(engine::Files::WriteAllText(downloaded.LocalFilePath(), "<html></html>"));
  EXPECT_TRUE(downloaded.IsOnDevice());
  EXPECT_FALSE(Game("../outside.html").IsOnDevice()) << "a refused path is never on the device";
}

TEST_F(Html5GameDataTest, AnEmptyOrUnreadableCreationDateIsTheEarliestDate) {
  Html5GameData game;
  EXPECT_EQ(game.CreatedDate().Ticks(), 0);
  game.createdDate = "not a date";
  EXPECT_EQ(game.CreatedDate().Ticks(), 0);
  game.createdDate = "2026-05-06";
  EXPECT_EQ(game.CreatedDate().Year(), 2026);
  EXPECT_EQ(game.CreatedDate().Month(), 5);
  EXPECT_EQ(game.CreatedDate().Day(), 6);
}

}  // namespace
}  // namespace tapline
