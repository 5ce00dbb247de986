#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/chart/level_data.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

using BuiltInCatalogueTest = CatalogueTest;

float ClipLength(const std::string& name) {
  engine::Result<std::unique_ptr<engine::AudioClip>> clip =
      engine::AudioClip::FromFile(engine::Resources::Root() / "MusicData" / (name + ".ogg"));
  EXPECT_TRUE(clip) << name << ": " << clip.ErrorMessage();
  return clip ? clip.Value()->Length() : 0;
}

TEST_F(BuiltInCatalogueTest, EverySongsFourChartsLoadAndFitTheirMusic) {
  LevelController* level = MakeLevelController();
  const SongData* catalogue = level->songData.Get();
  ASSERT_NE(catalogue, nullptr) << "the built-in catalogue loads";
  ASSERT_GE(catalogue->listSong.size(), 9u);
  LevelData* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  const DifficultMode difficulties[] = {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard,
                                        DifficultMode::hell};
  for (const SongPtr& record : catalogue->listSong) {
    const Song& song = *record;
    SCOPED_TRACE(song.id);
    const float instrumental = ClipLength(song.GetInstrumentalFileName());
    const float voices = ClipLength(song.GetVoicesFileName());
    EXPECT_LE(instrumental, 60.0f);
    EXPECT_NEAR(instrumental, voices, 0.05f) << "both tracks play together";
    for (DifficultMode difficulty : difficulties) {
      level->gameDifficultMode = difficulty;
      const std::string name = song.GetFileIdOrId() + level->gameDifficultyText();
      SCOPED_TRACE(name);
      // The chart must be the song's own, not the loader's fall-back chart.
      ASSERT_TRUE(engine::Resources::Load<engine::TextAsset>("Level/" + name));
      ASSERT_TRUE(chart->Init(song.id, name, nullptr));
      ASSERT_FALSE(chart->boxesOriginal.empty());
      float end = 0;
      for (const BoxBaseData& note : chart->boxesOriginal) end = std::max(end, note.start_time + note.length);
      EXPECT_LT(end, instrumental);
    }
  }
}

TEST_F(BuiltInCatalogueTest, StoryWeeksFreePlayAndTheModAreThere) {
  LevelController* level = MakeLevelController();
  level->SetGameMode(GameMode::StoryMode);
  level->PrepareWeekRelationships();
  std::vector<std::string> weeks;
  for (const WeekInfo& info : level->weeksInfo) weeks.push_back(info.weekId);
  EXPECT_EQ(weeks, (std::vector<std::string>{"tutorial", "week1", "week2", "neon-week"}));
  EXPECT_EQ(level->GetWeekSong(1).size(), 3u);
  EXPECT_EQ(level->GetWeekSong(2).size(), 3u);
  EXPECT_EQ(level->weeksInfo[3].modId, "neon");
  level->SetGameMode(GameMode::FreePlay);
  EXPECT_EQ(level->listSong.size(), level->listSongAll.size()) << "free play lists the free-play songs too";
  EXPECT_EQ(LevelController::GetNextWeeksIdCanUnlock(2), std::vector<std::string>{"neon-week"});
}

// The built-in catalogue passes the check a downloaded one passes: one unsafe id refuses it whole.
TEST_F(BuiltInCatalogueTest, ABuiltInCatalogueWithAnUnsafeIdIsRefusedWhole) {
  auto catalogue = std::make_unique<SongData>();
  for (const char* id : {"fine", "../outside"}) {
    Song song = FixtureSong(id, "w");
    song.isIncludeInBuild = true;
    catalogue->listSong.push_back(std::make_shared<Song>(song));
  }
  ASSERT_TRUE(engine::Resources::Register("SongData", std::move(catalogue)));
  engine::LogCapture log;
  LevelController* level = MakeLevelController();
  engine::Resources::Unload(engine::Resources::Load<SongData>("SongData"));
  EXPECT_EQ(level->songData.Get(), nullptr);
  EXPECT_TRUE(level->listSong.empty());
  EXPECT_TRUE(
      log.Contains("The song catalogue is refused: song name : Song ../outside - song count error : 1",
                   engine::LogLevel::kError));
}

TEST_F(BuiltInCatalogueTest, ACachedCatalogueWithAnUnsafeIdGivesWayToTheBuiltInOne) {
  const std::filesystem::path cached = folder_ / SongData::ResourceCachedSongDataAssetPath;
  std::filesystem::create_directories(cached.parent_path());
  ASSERT_TRUE(engine::Files::WriteAllBytes(cached, CatalogueBundle(CatalogueJson({"../outside"}).dump())));
  engine::LogCapture log;
  LevelController* level = MakeLevelController();
  EXPECT_TRUE(log.Contains("The song catalogue is refused", engine::LogLevel::kError));
  EXPECT_EQ(level->songData.Get(), engine::DataAssets::Load<SongData>("SongData").Get());
  EXPECT_NE(level->GetSong("tutorial"), nullptr);
}

TEST_F(BuiltInCatalogueTest, AMissingCatalogueIsReportedAndTheListsStayEmpty) {
  engine::testing::TempFolder noAssets;
  engine::Resources::SetRoot(noAssets.Path());
  engine::LogCapture log;
  LevelController* level = MakeLevelController();
  engine::Resources::SetRoot({});
  EXPECT_TRUE(level->listSong.empty());
  EXPECT_TRUE(log.Contains("The built-in song catalogue \"SongData\" is missing or unreadable",
                           engine::LogLevel::kError));
}

}  // namespace
}  // namespace tapline::testing
