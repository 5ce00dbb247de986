/*
 * Checks how a character's GIF description is read from JSON, filled with defaults, written back,
 * stored by id and matched against downloaded files. Most tests go through Parse, then look at the
 * fields or call a method on the result. The storage and download tests work on real files under a
 * temporary data folder that the fixture installs as the global root, so they depend on the
 * fixture's setup and cleanup.
 */
#include "game/cosmetics/character_gif_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/text/date_time.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A failed parse marks the test as failed but still returns a default object, so the caller runs
// on. The fatal ASSERT macros cannot be used here, because they need a function that returns void.
CharacterGifData Parse(const std::string& text) {
  engine::Result<CharacterGifData> data = CharacterGifData::FromJson(text);
  EXPECT_TRUE(data) << data.ErrorMessage();
  return data ? data.Value() : CharacterGifData{};
}

class CharacterGifDataTest : public engine::testing::WorldTest {
 protected:
  // The temporary folder is a member, so it already exists when this body makes it the data root.
  CharacterGifDataTest() {
    engine::DataFolder::SetRoot(data_.Path());
    PlayerDataStore::IsDebugMode = true;
  }
  // Both settings are global and would leak into later tests. This body runs before the members
  // are destroyed, so the root stops pointing at the folder before the folder object goes away.
  ~CharacterGifDataTest() override {
    PlayerDataStore::IsDebugMode = false;
    engine::DataFolder::SetRoot({});
  }
  // Spells out the expected location by hand, so a change of folder or extension in the stored
  // layout makes the tests fail.
  std::filesystem::path File(const std::string& id) const {
    return data_.Path() / "characters/gif" / (id + ".json");
  }

  engine::testing::TempFolder data_;
};

TEST_F(CharacterGifDataTest, AnEmptyObjectGivesTheDefaults) {
  CharacterGifData data = Parse("{}");
  EXPECT_EQ(data.id, "");
  EXPECT_TRUE(data.animations.empty());
  EXPECT_EQ(data.speed, 1);
  EXPECT_EQ(data.danceEveryNumBeats, 2);
  EXPECT_EQ(data.scale, 1) << "no scale stands at the natural size, not invisible";
  EXPECT_EQ(data.sing_duration, 0);
  EXPECT_FALSE(data.is_dorvin);
  EXPECT_EQ(data.FootPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(data.isSKOnly());
  // With no animations there is nothing left to fetch, so the answer is true.
  EXPECT_TRUE(data.IsAllGifDownloaded());

  CharacterGifData entry =
      Parse(R"({"animations": [{"name": "Idle", "url": "https://cdn.example/lumi/idle.gif"}]})");
  ASSERT_EQ(entry.animations.size(), 1u);
  EXPECT_EQ(entry.animations[0].speed, 1);
  EXPECT_EQ(entry.animations[0].scale, 1);
  EXPECT_EQ(entry.animations[0].xOffset, 0);
  EXPECT_EQ(entry.animations[0].yOffset, 0);
}

// A stored 0 must stay 0 while a missing scale reads 1, so 0 cannot serve as the mark for "not
// given". The second parse shows that writing keeps the two apart.
TEST_F(CharacterGifDataTest, AStoredScaleIsKeptAndAMissingOneReadsOne) {
  const struct {
    const char* json;
    float scale;
  } cases[] = {{R"({"id": "a"})", 1},
               {R"({"id": "a", "scale": 1.5})", 1.5f},
               {R"({"id": "a", "scale": 0.25})", 0.25f},
               {R"({"id": "a", "scale": 0})", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    CharacterGifData data = Parse(c.json);
    EXPECT_EQ(data.scale, c.scale);
    EXPECT_EQ(Parse(data.ToJson()).scale, c.scale) << "written back as read";
  }
}

TEST_F(CharacterGifDataTest, ListsCountOnlyAtTheLengthTheirUseNeeds) {
  // A foot position counts only with exactly two numbers; one or three give the origin.
  const std::pair<const char*, engine::Vector3> feet[] = {
      {"[1.5, -2]", {1.5f, -2, 0}}, {"[1.5]", {}}, {"[1, 2, 3]", {}}};
  for (const auto& [list, point] : feet)
    EXPECT_EQ(Parse(std::string(R"({"footPosition": )") + list + "}").FootPosition(), point) << list;

  EXPECT_EQ(CharacterGifData::ColorOf({255, 0, 128}), (engine::Color{1, 0, 128.0f / 255, 1}));
  // Channels wrap like a byte and are not clamped: 300 - 256 = 44, and -1 becomes 255, a full
  // channel.
  EXPECT_EQ(CharacterGifData::ColorOf({300, -1, 0}), (engine::Color{44.0f / 255, 1, 0, 1}));
  EXPECT_EQ(CharacterGifData::ColorOf({255, 0}), std::nullopt);
  // The wrapping belongs to ColorOf alone; the list in the object keeps 300 and -1.
  CharacterGifData colours = Parse(R"({"healthbar_colors": [300, -1, 0], "camera_position": [0, 3]})");
  EXPECT_EQ(colours.healthbar_colors, (std::vector<int>{300, -1, 0})) << "stored as read";
  EXPECT_EQ(colours.camera_position, (std::vector<float>{0, 3}));

  // One animation named exactly "Sing0" turns the answer to false; the lower-case "sing0" does not
  // count.
  EXPECT_TRUE(Parse(R"({"animations": [{"name": "Sing1"}, {"name": "sing0"}]})").isSKOnly());
  EXPECT_FALSE(Parse(R"({"animations": [{"name": "Sing1"}, {"name": "Sing0"}]})").isSKOnly());
}

TEST_F(CharacterGifDataTest, WritingDropsTheFetchedDataAndRoundTrips) {
  CharacterGifData data =
      Parse(R"({"id": "lumi", "speed": 1.5, "is_dorvin": true, "healthbar_colors": [1, 2, 3],
    "animations": [{"name": "Idle", "url": "https://cdn.example/lumi/idle.gif", "xOffset": 0.25}]})");
  data.animations[0].bytes = {71, 73, 70};
  // Writing changes the object itself: the fetched bytes are gone from it afterwards, so a caller
  // that still needs them must copy them first.
  const std::string first = data.ToJson();
  EXPECT_TRUE(data.animations[0].bytes.empty());
  EXPECT_EQ(data.ToJson(), first);
  EXPECT_LT(first.find("\"id\""), first.find("\"animations\""));
  EXPECT_LT(first.find("\"speed\": 1.5"), first.find("\"danceEveryNumBeats\""));
  EXPECT_LT(first.find("\"bytes\": []"), first.find("\"sprites\": []"));
  CharacterGifData again = Parse(first);
  // Compares whole texts, so a field that is lost or altered on the way through shows up even if
  // no line here names it.
  EXPECT_EQ(again.ToJson(), first);
  EXPECT_TRUE(again.is_dorvin);
  EXPECT_EQ(again.animations[0].xOffset, 0.25f);
}

TEST_F(CharacterGifDataTest, SaveMakesTheFolderAndLoadByIdReadsItBack) {
  CharacterGifData data = Parse(R"({"id": "vex-2", "danceEveryNumBeats": 4})");
  // Makes sure the folder is missing beforehand; otherwise the test could not show that Save
  // creates it.
  ASSERT_FALSE(std::filesystem::exists(data_.Path() / "characters"));
  ASSERT_TRUE(data.Save());
  EXPECT_TRUE(std::filesystem::exists(File("vex-2")));
  std::optional<CharacterGifData> loaded = CharacterGifData::LoadById("vex-2");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->danceEveryNumBeats, 4);
}

// The characters folder swapped for a link to elsewhere: the save fails rather than write there.
TEST_F(CharacterGifDataTest, SaveFollowsNoLinkOutOfTheDataFolder) {
  engine::testing::TempFolder outside;
  // The link replaces the parent of the gif folder, so following it would create that folder
  // outside. The emptiness check below catches a stray folder as well as a stray file.
  std::filesystem::create_directory_symlink(outside.Path(), data_.Path() / "characters");
  CharacterGifData data = Parse(R"({"id": "lumi"})");
  EXPECT_FALSE(data.Save());
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path())) << "nothing landed outside";
}

TEST_F(CharacterGifDataTest, BadFilesAndIdsGiveNoneAndKeepWhatIsStored) {
  engine::LogCapture log;
  // Nothing is stored yet: the load gives no value and logs the full path it tried.
  EXPECT_FALSE(CharacterGifData::LoadById("orin"));
  EXPECT_TRUE(log.Contains("CharacterGifData not found at " + File("orin").string()));

  ASSERT_TRUE(engine::Files::CreateDirectories(File("orin").parent_path(), data_.Path()));
  // Valid JSON of the wrong shape, an array; the next write is an object cut off after its key.
  // Both must give no value.
  ASSERT_TRUE(engine::Files::WriteAllText(File("orin"), "[1, 2]", data_.Path()));
  EXPECT_FALSE(CharacterGifData::LoadById("orin")) << "not an object";
  ASSERT_TRUE(engine::Files::WriteAllText(File("orin"), "{\"id\": ", data_.Path()));
  EXPECT_FALSE(CharacterGifData::LoadById("orin")) << "corrupt";
  EXPECT_TRUE(log.Contains("CharacterGifData at", engine::LogLevel::kError));

  // Ids become file names, so separators of either kind, dot-dot, a comma and the empty id are
  // refused for saving and loading alike.
  for (const char* id : {"../orin", "a,b", "", "sub/orin", "..", "x\\y"}) {
    CharacterGifData refused = Parse("{}");
    refused.id = id;
    EXPECT_FALSE(refused.Save()) << id;
    EXPECT_FALSE(CharacterGifData::LoadById(id)) << id;
  }
  // From characters/gif the id "../orin" would land here, one folder up.
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / "characters" / "orin.json"));
  // The failed loads neither repaired nor removed the broken file; it still holds the last text
  // written above.
  EXPECT_EQ(engine::Files::ReadAllText(File("orin")).Value(), "{\"id\": ") << "untouched";
}

TEST_F(CharacterGifDataTest, DownloadChecksSkipEntriesWithoutAnAddress) {
  CharacterGifData data = Parse(R"({"animations": [{"name": "Idle", "url": "https://cdn.example/m/idle.gif"},
    {"name": "Sing0"}, {"name": "Sing1", "url": "https://cdn.example/m/sing1.gif"}]})");
  // Two entries have an address but no local file yet, which is enough for false.
  EXPECT_FALSE(data.IsAllGifDownloaded());
  const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
  for (const char* url : {"https://cdn.example/m/idle.gif", "https://cdn.example/m/sing1.gif"}) {
    const std::filesystem::path path = files.GetLocalPath(url);
    ASSERT_TRUE(engine::Files::CreateDirectories(path.parent_path(), engine::DataFolder::Path()));
    ASSERT_TRUE(engine::Files::WriteAllText(path, "GIF89a", path.parent_path()));
    // As a download leaves it: the copy and its stamp.
    StorageRegistry::Instance().DownloadTimes().SetDownloadTime(engine::DateTime::UtcNow(), url);
  }
  // Sing0 has no file either, but without an address it does not hold the answer back.
  EXPECT_TRUE(data.IsAllGifDownloaded());
  data.DeleteDownloadedGifs();
  EXPECT_FALSE(data.IsAllGifDownloaded());
  // Looks at the disk itself, since the check above could turn false without the file being
  // removed.
  EXPECT_FALSE(std::filesystem::exists(files.GetLocalPath("https://cdn.example/m/idle.gif")));
}

}  // namespace
}  // namespace tapline
