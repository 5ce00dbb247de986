// Each folder of the data folder that the game writes, planted as a link to a folder outside: the writer
// of that folder runs, and nothing appears outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "game/catalogue/beatmap_import.h"
#include "game/chart/import/chart_json_writer.h"
#include "game/core/deployment_settings.h"
#include "game/devtools/icon_capture_tool.h"
#include "game/downloads/image_downloader.h"
#include "game/modes/maker/avatar_snapshot.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http/server_trust.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Lists everything below the folder at any depth, by relative path. Folders count too, so a writer
// that only creates an empty subfolder outside is noticed, and a failure names what appeared.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  return names;
}

class PlantedLinkWritesTest : public engine::testing::WorldTest {
 protected:
  // The certificate case overrides the deployment settings for the whole process; this clears them
  // even if a test stops early.
  ~PlantedLinkWritesTest() override { DeploymentSettings::Override(std::nullopt); }

  // `folder` of the data folder as a link to the outside folder.
  void Plant(const std::string& folder) {
    const std::filesystem::path link = engine::DataFolder::Path() / folder;
    // A link cannot be made in a missing folder, so its parents are created first. The link itself
    // must not exist yet.
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_directory_symlink(outside_.Path(), link);
  }

  // The target of the links is kept apart from the input folder, so that source files staged for a
  // writer do not show up in the listing of what was written outside.
  engine::testing::TempFolder outside_;
  engine::testing::TempFolder input_;
};

// Some writers report a refusal, which their own entry checks, and others return nothing. The
// listing of the outside folder is the check they all share, so a new writer needs only its folder
// and a call that would normally create something there.
TEST_F(PlantedLinkWritesTest, NoWriterOfTheGameWritesThroughALinkedFolder) {
  const struct {
    const char* folder;
    std::function<void(const std::filesystem::path& input)> write;
  } writers[] = {
      {"trust",
       [](const std::filesystem::path& input) {
         // A failed ASSERT leaves only this lambda; the loop goes on to its own check and the next
         // writer.
         ASSERT_TRUE(engine::Files::WriteAllText(input / "server.pem", "a certificate", input).Ok());
         DeploymentSettings settings;
         settings.caCertificate = input / "server.pem";
         DeploymentSettings::Override(settings);
         TrustDeploymentCertificate();
       }},
      {"imported",
       [](const std::filesystem::path& input) {
         HitSoundMixerSettings noMixer;
         noMixer.program = "/nonexistent/mixer";
         const std::string beatmap = testing::StageE2eBeatmap(input / "beatmap");
         EXPECT_FALSE(BeatmapImport::Import(beatmap, engine::DataFolder::Path(), noMixer).Ok());
       }},
      {"CloudBannerImage",
       [](const std::filesystem::path&) {
         EXPECT_FALSE(ImageDownloader::writeText("CloudBannerImage/list.json", "[]"));
       }},
      {"download_cache",
       [](const std::filesystem::path&) {
         // An empty path is how this call reports that it has no usable place in the cache.
         EXPECT_EQ(FileDownloaderClient().GetLocalPath("https://cdn.example/list.json"), "");
       }},
      {CharacterMakerGameController::kAvatarFolder,
       [](const std::filesystem::path&) {
         const engine::Texture2D picture(4, 4);
         const std::filesystem::path avatars =
             engine::DataFolder::Path() / CharacterMakerGameController::kAvatarFolder;
         EXPECT_FALSE(AvatarSnapshot::SavePng(picture, avatars / "made.png").Ok());
       }},
      {"charts",
       [](const std::filesystem::path&) {
         // One section of 16 steps is set up so that the writer has a chart to write.
         AsyncChartLoader chart;
         Note section;
         section.bpm = 120;
         section.lengthInSteps = 16;
         chart.sections = {section};
         ChartJsonWriter(chart).WriteChart((engine::DataFolder::Path() / "charts" / "lantern.json").string(),
                                           engine::DataFolder::Path());
       }},
      {"Assets",
       [](const std::filesystem::path&) {
         engine::GameObject::Create("Icons")
             ->AddComponent<CustomObjectCollectionManagerTool>()
             ->MakeResourceFolders("healthbars");
       }},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.folder);
    Plant(writer.folder);
    writer.write(input_.Path());
    EXPECT_EQ(Entries(outside_.Path()), std::vector<std::string>{});
    // Removes the link and not the folder it points to, so each writer runs with only its own
    // folder planted.
    std::filesystem::remove(engine::DataFolder::Path() / writer.folder);
  }
}

}  // namespace
}  // namespace tapline
