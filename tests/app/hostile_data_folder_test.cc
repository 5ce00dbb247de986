#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/io/files.h"
#include "game/downloads/asset_delivery_download.h"
#include "tapline_test_paths.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

constexpr const char* kHtml = "<html><body>Please sign in</body></html>";

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// The game binary, headless and offline, on `dataDir`; what it printed and how it ended.
GameRun RunGame(const std::filesystem::path& dataDir) {
  const std::string command = std::string("TAPLINE_OFFLINE=1 '") + TAPLINE_APP_BINARY +
                              "' --headless --frames 60 --data-dir '" + dataDir.string() + "' 2>&1";
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Every entry under `folder` (links not followed) with its content, to compare before and after a run.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    auto text =
        entry.is_regular_file() ? engine::Files::ReadAllText(entry.path()) : engine::Result<std::string>("");
    entries[name] = text ? text.Value() : "(unreadable)";
  }
  return entries;
}

// A data folder as an earlier run may have left it: a cached catalogue listing one downloadable song, and
// a file in that song's bundle place.
class HostileDataFolderTest : public CatalogueTest {
 protected:
  HostileDataFolderTest() {
    nlohmann::json catalogue = CatalogueJson({"remote_song"});
    catalogue["listSong"][0]["isIncludeInBuild"] = false;
    catalogue["listSong"][0]["songUrlCollection"] = {
        {"songUrls", {{{"difficultMode", 1}, {"assetUrl", "https://cdn.tapline.example/remote_song"}}}}};
    const std::vector<uint8_t> bundle = CatalogueBundle(catalogue.dump());
    const std::filesystem::path cached = folder_ / SongData::ResourceCachedSongDataAssetPath;
    std::filesystem::create_directories(cached.parent_path());
    EXPECT_TRUE(engine::Files::WriteAllBytes(cached, bundle, cached.parent_path()));
    MakeLevelController();
  }

  SongPtr RemoteSong() const { return LevelController::ins->GetSong("remote_song"); }
};

TEST_F(HostileDataFolderTest, AGarbageStageFileNeverReadsAsDownloaded) {
  std::filesystem::create_directories(folder_ / "bundles");
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "bundles/remote_song", kHtml, folder_));

  const GameRun run = RunGame(folder_.Path());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Tapline headless run"), std::string::npos) << run.output;

  ASSERT_NE(RemoteSong(), nullptr) << "the cached catalogue is in use";
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(*RemoteSong()));
  EXPECT_FALSE(engine::Files::Exists(folder_ / "bundles/remote_song")) << "the garbage is deleted";
}

// Folders of the data folder replaced by links to a folder outside: the game starts, and nothing outside
// is written or deleted, neither by the run nor when the song is looked at.
TEST_F(HostileDataFolderTest, NothingIsWrittenThroughALinkToOutside) {
  engine::testing::TempFolder outside;
  ASSERT_TRUE(engine::Files::WriteAllText(outside / "remote_song", kHtml, outside));
  for (const char* folder : {"bundles", "Cached/SongDataAds", "CloudBannerImage"}) {
    std::filesystem::create_directories((folder_ / folder).parent_path());
    std::filesystem::create_directory_symlink(outside.Path(), folder_ / folder);
  }
  const auto before = Snapshot(outside.Path());

  const GameRun run = RunGame(folder_.Path());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Tapline headless run"), std::string::npos) << run.output;
  EXPECT_EQ(Snapshot(outside.Path()), before);

  ASSERT_NE(RemoteSong(), nullptr);
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(*RemoteSong()));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(*RemoteSong()));
  EXPECT_EQ(Snapshot(outside.Path()), before);
}

}  // namespace
}  // namespace tapline::testing
