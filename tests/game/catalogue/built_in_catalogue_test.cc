#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/bundle/package_paths.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/gameplay/level_data.h"
#include "tapline_test_paths.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/support/generated_assets.h"

namespace tapline::testing {
namespace {

using BuiltInCatalogueTest = CatalogueTest;

std::unique_ptr<engine::AudioClip> Track(const std::string& name) {
  engine::Result<std::unique_ptr<engine::AudioClip>> clip =
      engine::AudioClip::FromFile(engine::Resources::Root() / "MusicData" / (name + ".ogg"));
  EXPECT_TRUE(clip) << name << ": " << clip.ErrorMessage();
  return clip ? std::move(clip).Value() : nullptr;
}

float ClipLength(const std::string& name) {
  const std::unique_ptr<engine::AudioClip> clip = Track(name);
  return clip ? clip->Length() : 0;
}

// The loudness of one channel of a clip over [from, to) seconds.
float Rms(const engine::AudioClip& clip, int channel, double from, double to) {
  const int first = std::max(0, static_cast<int>(from * clip.Frequency()));
  const int last = std::min(clip.Samples(), static_cast<int>(to * clip.Frequency()));
  if (last <= first) return 0;
  std::vector<float> samples(static_cast<size_t>(last - first) * clip.Channels());
  if (!clip.GetData(samples, first)) return 0;
  double sum = 0;
  for (size_t i = channel; i < samples.size(); i += clip.Channels()) sum += samples[i] * samples[i];
  return static_cast<float>(std::sqrt(sum / (last - first)));
}

// The loudness of channel 0 over [from, to) seconds in the band under `hz` (`low`) or over it, filtered from
// 0.1 s earlier so the one-pole filter has settled.
float BandRms(const engine::AudioClip& clip, double from, double to, double hz, bool low) {
  const int first = std::max(0, static_cast<int>((from - 0.1) * clip.Frequency()));
  const int start = static_cast<int>(from * clip.Frequency());
  const int last = std::min(clip.Samples(), static_cast<int>(to * clip.Frequency()));
  if (last <= start) return 0;
  std::vector<float> samples(static_cast<size_t>(last - first) * clip.Channels());
  if (!clip.GetData(samples, first)) return 0;
  const double k = 1 - std::exp(-2 * M_PI * hz / clip.Frequency());
  double lowPassed = 0, sum = 0;
  for (int i = first; i < last; ++i) {
    const double x = samples[static_cast<size_t>(i - first) * clip.Channels()];
    lowPassed += k * (x - lowPassed);
    const double y = low ? lowPassed : x - lowPassed;
    if (i >= start) sum += y * y;
  }
  return static_cast<float>(std::sqrt(sum / (last - start)));
}

// A drum hit at `at`: the kick's lows or the snare's highs rise there over the moment before.
bool DrumHitAt(const engine::AudioClip& clip, double at) {
  for (const auto& [hz, low] : {std::pair{150.0, true}, std::pair{4000.0, false}})
    if (BandRms(clip, at, at + 0.03, hz, low) > 1.3f * BandRms(clip, at - 0.05, at - 0.01, hz, low))
      return true;
  return false;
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
    // A loop-mixing song plays its stage's loops, not a chart.
    if (song.gameType != SongGameType::VANTOR) continue;
    const float instrumental = ClipLength(song.GetInstrumentalFileName());
    const float voices = ClipLength(song.GetVoicesFileName());
    EXPECT_GE(instrumental, 90.0f) << "a song of full length";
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

// The slowest and the fastest song, at the difficulty with the most notes: every note sits on a sung note of
// its own side (the opponent sings on the left, the player on the right) and a drum hit marks every beat.
TEST_F(BuiltInCatalogueTest, EachSidesNotesAreSungAndTheInstrumentalKeepsTheBeat) {
  LevelController* level = MakeLevelController();
  level->gameDifficultMode = DifficultMode::hard;
  LevelData* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  for (const char* id : {"tutorial", "week2_ember"}) {
    SCOPED_TRACE(id);
    const Song* song = level->GetSong(id).get();
    ASSERT_NE(song, nullptr);
    const std::unique_ptr<engine::AudioClip> voices = Track(song->GetVoicesFileName());
    const std::unique_ptr<engine::AudioClip> instrumental = Track(song->GetInstrumentalFileName());
    ASSERT_TRUE(voices && instrumental);
    ASSERT_EQ(voices->Channels(), 2);
    ASSERT_TRUE(chart->Init(song->id, song->GetFileIdOrId() + level->gameDifficultyText(), nullptr));
    int sides[2] = {0, 0};
    for (const BoxBaseData& note : chart->boxesOriginal) {
      SCOPED_TRACE(note.start_time);
      const int own = note.mustHitSection ? 1 : 0;
      ++sides[own];
      const double from = note.start_time + 0.02, to = note.start_time + 0.07;
      const float ownRms = Rms(*voices, own, from, to), otherRms = Rms(*voices, 1 - own, from, to);
      EXPECT_GT(ownRms, 0.02f) << "sung";
      EXPECT_GT(ownRms, 1.5f * otherRms) << "by its own side";
    }
    EXPECT_GT(sides[0], 20);
    EXPECT_GT(sides[1], 20);
    const double beat = 60.0 / song->bpm;
    for (double at = beat; at < instrumental->Length() - 2; at += beat) {
      SCOPED_TRACE(at);
      EXPECT_TRUE(DrumHitAt(*instrumental, at));
    }
  }
}

// Each song's preview is shipped with it, addressed in the package, and plays a loud stretch of a chorus
// (both tracks sound there) of 10 to 15 s that fades out rather than stopping dead.
TEST_F(BuiltInCatalogueTest, EverySongHasAShippedPreviewOfItsChorus) {
  LevelController* level = MakeLevelController();
  ASSERT_NE(level->songData.Get(), nullptr);
  for (const SongPtr& song : level->songData->listSong) {
    SCOPED_TRACE(song->id);
    EXPECT_TRUE(engine::PackagePaths::IsPackageAddress(song->MusicPreviewAssetUrl()))
        << song->MusicPreviewAssetUrl();
    const std::unique_ptr<engine::AudioClip> preview = Track(song->id + "_Preview");
    ASSERT_TRUE(preview);
    EXPECT_GE(preview->Length(), 10.0f);
    EXPECT_LE(preview->Length(), 15.0f);
    const float body = Rms(*preview, 0, 0, preview->Length() - 2);
    EXPECT_GT(body, 0.1f) << "a full chorus, not a quiet intro";
    EXPECT_LT(Rms(*preview, 0, preview->Length() - 0.1, preview->Length()), 0.25f * body) << "it fades out";
  }
}

// The committed catalogue, charts, music and story dialogues are the tool's output: a song rerun into a
// scratch folder gives the same bytes, the charts and the music alike since both come from one score, and
// so does the voiced song's voice chart.
TEST_F(BuiltInCatalogueTest, TheToolReproducesTheCommittedSong) {
  ExpectToolReproduces(
      TAPLINE_MAKE_CHARTS_BINARY, {"tutorial", "week1_dawn"},
      {"SongData.json", "SongDataCharacterTest.json", "Level/tutorial-easy.json", "Level/tutorial.json",
       "Level/tutorial-hard.json", "MusicData/tutorial_Inst.ogg", "MusicData/tutorial_Voices.ogg",
       "MusicData/tutorial_Preview.ogg", "Level/week1_dawn-voice.json", "maps/tutorialDialogue.json",
       "maps/week1_dawnDialogue-ja.json", "maps/neon_hazeDialogue-ru.json"});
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
  RegisterResource("SongData", std::move(catalogue));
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
  ASSERT_TRUE(engine::Files::WriteAllBytes(cached, CatalogueBundle(CatalogueJson({"../outside"}).dump()),
                                           cached.parent_path()));
  engine::LogCapture log;
  LevelController* level = MakeLevelController();
  EXPECT_TRUE(log.Contains("The song catalogue is refused", engine::LogLevel::kError));
  EXPECT_EQ(level->songData.Get(), engine::DataAssets::Load<SongData>("SongData").Get());
  EXPECT_NE(level->GetSong("tutorial"), nullptr);
}

// A big built-in catalogue is read off the frame thread: the start shows empty lists, which fill some
// frames later from the shared "SongData" asset, whose addresses the loader then takes.
TEST_F(BuiltInCatalogueTest, ABigBuiltInCatalogueFillsTheListsSomeFramesAfterTheStart) {
  constexpr size_t kSongs = 4000;
  nlohmann::json songs = nlohmann::json::array();
  for (size_t i = 0; i < kSongs; ++i)
    songs.push_back({{"id", "big" + std::to_string(i)},
                     {"songName", "Big song " + std::to_string(i)},
                     {"weekId", "week" + std::to_string(i / 10)},
                     {"isIncludeInBuild", true}});
  const std::string text = nlohmann::json{
      {"$type", "SongData"},
      {"cloudSongDataUrl", "https://tapline.example/songs"},
      {"listSong", songs}}.dump();
  ASSERT_FALSE(SongCatalogueReader::CatalogueIsSmall(text.size()));
  engine::testing::TempFolder assets;
  ASSERT_TRUE(engine::Files::WriteAllText(assets.Path() / "SongData.json", text, assets.Path()));
  engine::Resources::SetRoot(assets.Path());

  LevelController* level = MakeLevelController();
  auto* loader = engine::GameObject::Create("loader")->AddComponent<SongDataLoaderController>();
  EXPECT_TRUE(level->listSong.empty()) << "the start does not wait on the catalogue";
  for (int frame = 0; frame < 1000 && level->listSong.empty(); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(level->listSong.size(), kSongs);
  EXPECT_EQ(level->songData.Get(), engine::DataAssets::Load<SongData>("SongData").Get());
  EXPECT_EQ(level->GetWeekSong(3).size(), 10u);
  EXPECT_TRUE(level->needUpdateListSong);
  Step();
  EXPECT_EQ(loader->defaultSongData.Get(), level->songData.Get());
  EXPECT_EQ(loader->defaultSongData->cloudSongDataUrl, "https://tapline.example/songs");
  engine::Resources::Unload(engine::Resources::Load<SongData>("SongData"));
  engine::Resources::SetRoot({});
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
