// The song start: the load routine's stage, custom stage and custom song, the countdown and lead-in, the
// start zoom and the play count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/ranking/player_info_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/catalogue/mod_stage_templates.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

constexpr const char* kMapKey = "MAP-InUseCharacter";
constexpr const char* kSongKey = "SONG-InUseCharacter";

class SongStartTest : public GameplayTest {
 protected:
  SongStartTest() {
    engine::DataFolder::SetRoot(data_.Path());
    if (!LevelController::ins) engine::GameObject::Create("Level")->AddComponent<LevelController>();
    level_ = LevelController::ins.Get();
    level_->gameMode = GameMode::FreePlay;
    level_->listSong.clear();
    // "vex": a song of the build whose stage template has characters and effects; "lumi": one whose
    // stage cannot be had.
    RegisterModStage("vex");
    AddSong("vex");
    AddSong("lumi");
    // "orin": a song of the build whose stage brings its own chart and music.
    customChart_ = std::make_unique<engine::TextAsset>(
        "orin chart", ToBytes(SectionChart({{1.5f, 0}, {1.8f, 1}, {2.1f, 2}, {2.4f, 3}, {2.7f, 0}})));
    customClip_ = engine::AudioClip::Create("orin", 1, GameplayScene::kRate,
                                            std::vector<float>(8 * GameplayScene::kRate, 0));
    engine::Templates::Register("maps/orin", [chart = customChart_.get(), clip = customClip_.get()] {
      engine::GameObject* stage = engine::GameObject::Create("orin");
      auto* map = stage->AddComponent<MapData>();
      map->noteDatas = {chart};
      map->musicInst = clip;
      return stage;
    });
    AddSong("orin");
  }
  ~SongStartTest() override {
    level_->listSong.clear();
    level_->gameMode = GameMode::FreePlay;
    engine::DataFolder::SetRoot({});
  }

  static std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }
  void AddSong(const std::string& id) {
    auto song = std::make_shared<Song>();
    song->id = id;
    level_->listSong.push_back(song);
  }
  void StartOwnSong() { StartSong(SectionChart({{1.5f, 0}, {2.0f, 1}}), 6); }

  engine::testing::TempFolder data_;
  LevelController* level_ = nullptr;
  std::unique_ptr<engine::TextAsset> customChart_;
  std::unique_ptr<engine::AudioClip> customClip_;
};

// A stored stage id the song's own stage plays under: the default id, a stage that refuses changes, an id
// no song has and a song whose stage cannot be had. Only the last two were used, and go.
TEST_F(SongStartTest, ACustomStageThatCannotBeUsedLeavesTheSongsOwnStage) {
  struct Case {
    const char* id;
    bool stageAllowsChange;
    bool keptAfterwards;
  };
  for (const Case& c : {Case{"default-map", true, true}, Case{"vex", false, true},
                        Case{"nobody", true, false}, Case{"lumi", true, false}}) {
    SCOPED_TRACE(c.id);
    engine::PlayerPrefs::SetString(kMapKey, c.id);
    map_->isAllowChangeCharacter = c.stageAllowsChange;
    StartOwnSong();
    EXPECT_EQ(controller_->mapData.Get(), map_);
    EXPECT_FALSE(controller_->isUseCustomMap);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(kMapKey), c.keptAfterwards);
    EXPECT_EQ(music_->currentSong.id, "test");
    EXPECT_TRUE(controller_->IsLevelLoaded());
  }
}

TEST_F(SongStartTest, ACustomStageTakesTheSongsChartAndMusicAndTheSongsOwnStageGoes) {
  engine::PlayerPrefs::SetString(kMapKey, "vex");
  const engine::Ref<engine::GameObject> own(map_->GetGameObject());
  StartOwnSong();
  MapData* stage = controller_->mapData.Get();
  ASSERT_NE(stage, nullptr);
  EXPECT_NE(stage, map_);
  EXPECT_EQ(stage->GetGameObject()->Name(), "vex");
  EXPECT_TRUE(controller_->isUseCustomMap);
  EXPECT_EQ(stage->GetTransform()->Parent(), controller_->background->GetTransform());
  // Its authored place under the background is kept.
  EXPECT_FLOAT_EQ(stage->GetTransform()->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(stage->GetTransform()->LocalScale().x, 0.5f);
  ASSERT_EQ(stage->noteDatas.size(), 1u);
  EXPECT_EQ(stage->noteDatas[0].Get(), scene_.chartAsset.get());
  EXPECT_EQ(stage->musicInst.Get(), scene_.clip.get());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kMapKey));
  Step();
  EXPECT_FALSE(own) << "the song's own stage is destroyed";
  StepUntilMusicPlays();
}

TEST_F(SongStartTest, ACustomSongPlaysItsChartAndMusicOnTheSongsStage) {
  engine::PlayerPrefs::SetString(kSongKey, "orin");
  StartOwnSong();
  EXPECT_EQ(controller_->mapData.Get(), map_);
  EXPECT_EQ(music_->currentSong.id, "orin");
  EXPECT_EQ(map_->musicInst.Get(), customClip_.get());
  ASSERT_NE(music_->levelData.Get(), nullptr);
  EXPECT_EQ(music_->levelData->numNote, 5);
  EXPECT_TRUE(controller_->isCustomSong);
  EXPECT_TRUE(DataTransaction::Instance()->hasCustomSong);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kSongKey));
  StepUntilMusicPlays();
}

// A custom song that cannot be had (no such song, or no stage to take it from) is dropped and the song plays
// as it is; story mode neither reads nor deletes the choice.
TEST_F(SongStartTest, ACustomSongThatCannotBeUsedLeavesTheSongAsItIs) {
  struct Case {
    const char* id;
    GameMode mode;
    bool keptAfterwards;
  };
  for (const Case& c : {Case{"nobody", GameMode::FreePlay, false}, Case{"lumi", GameMode::FreePlay, false},
                        Case{"orin", GameMode::StoryMode, true}}) {
    SCOPED_TRACE(c.id);
    engine::PlayerPrefs::SetString(kSongKey, c.id);
    level_->gameMode = c.mode;
    StartOwnSong();
    EXPECT_EQ(music_->currentSong.id, "test");
    EXPECT_EQ(map_->musicInst.Get(), scene_.clip.get());
    EXPECT_FALSE(controller_->isCustomSong);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(kSongKey), c.keptAfterwards);
    EXPECT_TRUE(controller_->IsLevelLoaded());
  }
}

class CustomStageCharactersTest : public SongStartTest, public ::testing::WithParamInterface<bool> {};

// The load hides the stage's characters and the slot loaders show the ones they put in place: on a custom
// stage the song's own player and opponent. A swapped song turns the player's art (drawn for the opponent's
// side) to face its side; the opponent's already does.
TEST_P(CustomStageCharactersTest, TheSongsOwnCharactersTakeTheSlotsAndASwappedSongTurnsThem) {
  const bool swapped = GetParam();
  const engine::Ref<Character> mira = ListeningCharacter(map_->GetGameObject(), "Mira");
  const engine::Ref<Character> orin = ListeningCharacter(map_->GetGameObject(), "Orin");
  map_->myPlayer = mira;
  map_->opPlayer = orin;
  map_->myPlayers = {mira};
  map_->opPlayers = {orin};
  engine::PlayerPrefs::SetString(kMapKey, "vex");
  level_->isSwapCharacter = swapped;
  StartOwnSong();
  level_->isSwapCharacter = false;
  Step();
  const MapData* stage = controller_->mapData.Get();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->GetGameObject()->Name(), "vex");
  ASSERT_TRUE(mira && orin) << "the song's characters outlive its stage";
  EXPECT_EQ(stage->myPlayer.Get(), mira.Get());
  EXPECT_EQ(stage->opPlayer.Get(), orin.Get());
  EXPECT_EQ(mira->isSwapCharacter, swapped);
  EXPECT_FALSE(orin->isSwapCharacter);
  for (const Character* character : {mira.Get(), orin.Get()}) {
    EXPECT_TRUE(character->GetGameObject()->ActiveInHierarchy()) << character->Name();
    EXPECT_EQ(character->GetTransform()->Parent(), stage->GetTransform()) << character->Name();
  }
  ASSERT_NE(stage->selkaPlayer.Get(), nullptr);
  EXPECT_TRUE(stage->selkaPlayer->GetGameObject()->ActiveSelf()) << "the custom stage's own companion";
  StepUntilMusicPlays();
}

INSTANTIATE_TEST_SUITE_P(Sides, CustomStageCharactersTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Swapped" : "Plain");
                         });

TEST_F(SongStartTest, EachStartCountsAPlayOfTheSong) {
  StartOwnSong();
  StartOwnSong();
  const ListPlayerPPData table = PlayerInfoController::GetNumTimePlaySongData();
  ASSERT_EQ(table.listPlayerPP.size(), 1u);
  EXPECT_EQ(table.listPlayerPP[0].songId, "test");
  EXPECT_EQ(table.listPlayerPP[0].pp, 2);
}

struct CountdownCase {
  float timeMoving;
  float secondsToMusic;
};

class CountdownTest : public SongStartTest, public ::testing::WithParamInterface<CountdownCase> {};

// With the level loaded, the countdown lasts |2 - timeMoving| and the lead-in timeMoving: 2 s in all up
// to a travel of 2 s, the travel time twice over beyond it.
TEST_P(CountdownTest, TheMusicStartsAfterTheCountdownAndTheLeadIn) {
  // The travel from the spawn line at the start speed.
  for (const engine::Ref<engine::Transform>& lane : controller_->defaulBoxPos)
    lane->SetLocalPosition(
        {lane->LocalPosition().x, kPerfectY + GetParam().timeMoving * GameConfig::DEFAULT_BOX_SPEED, 0});
  StartOwnSong();
  ASSERT_FLOAT_EQ(controller_->timeMoving, GetParam().timeMoving);
  bool started = false;
  controller_->onGameStart.AddListener([&started] { started = true; });
  // A new start replaces the one the loaded audio made.
  controller_->gameState = GameController::GameState::PREPARING;
  controller_->StartCoroutine(controller_->StartGameCor(false));
  int frames = 0;
  for (; frames < 600 && !controller_->isPlaying(); ++frames) Step();
  const double countdown = std::fabs(2 - GetParam().timeMoving);
  EXPECT_GE(frames * kFrame, countdown);
  EXPECT_LE(frames * kFrame, countdown + 2.5 * kFrame) << "the countdown";
  for (; frames < 600 && !started; ++frames) Step();
  EXPECT_GE(frames * kFrame, GetParam().secondsToMusic);
  EXPECT_LE(frames * kFrame, GetParam().secondsToMusic + 3.5 * kFrame) << "the countdown and the lead-in";
  StepUntilMusicPlays();
}

INSTANTIATE_TEST_SUITE_P(Travel, CountdownTest,
                         ::testing::Values(CountdownCase{1.5f, 2.0f}, CountdownCase{3.0f, 4.0f}));

TEST_F(SongStartTest, TheCountdownHoldsUntilTheLevelIsLoaded) {
  StartOwnSong();
  // The audio wins the race against loading.
  controller_->isLevelLoaded = false;
  while (!controller_->isGameStarted) Step();
  Step(static_cast<int>(3 / kFrame));
  EXPECT_TRUE(controller_->isPreparing());
  controller_->isLevelLoaded = true;
  Step(2);
  EXPECT_TRUE(controller_->isPlaying());
  StepUntilMusicPlays();
}

// The audio can win the race against loading: the start then measures its countdown with the travel the
// fitting has not yet set, and makes up the difference once the level is loaded.
TEST_F(SongStartTest, AStartBeforeTheTravelIsKnownStillLeadsToTheMusicInTwoSeconds) {
  StartOwnSong();
  const float travel = controller_->timeMoving;
  ASSERT_LT(travel, 1.5f);
  bool started = false;
  controller_->onGameStart.AddListener([&started] { started = true; });
  controller_->isLevelLoaded = false;
  controller_->timeMoving = 1.9f;
  controller_->gameState = GameController::GameState::PREPARING;
  controller_->StartCoroutine(controller_->StartGameCor(false));
  Step(30);
  EXPECT_TRUE(controller_->isPreparing()) << "the countdown holds until the level is loaded";
  controller_->timeMoving = travel;
  controller_->isLevelLoaded = true;
  int frames = 30;
  for (; frames < 600 && !started; ++frames) Step();
  EXPECT_GE(frames * kFrame, 2.0);
  EXPECT_LE(frames * kFrame, 2.0 + 3.5 * kFrame) << "the countdown and the lead-in";
}

TEST_F(SongStartTest, APauseDuringTheCountdownKeepsTheMusicSilent) {
  StartOwnSong();
  while (!controller_->isGameStarted) Step();
  Step(10);
  controller_->PauseGame();
  Step(static_cast<int>(4 / kFrame));
  EXPECT_EQ(controller_->gameState, GameController::GameState::PAUSE);
  EXPECT_FLOAT_EQ(SongTime(), 0) << "the music never started";
}

TEST_F(SongStartTest, TheStartZoomRunsOncePerSceneOverTwoAndAHalfBeats) {
  StartOwnSong();
  controller_->baseMapCameraSize = 5;
  controller_->isIntroZoomDone = false;
  controller_->StartCoroutine(controller_->IntroZoomCor());
  EXPECT_TRUE(controller_->isFocusLocked);
  EXPECT_NEAR(scene_.mapCamera->OrthographicSize(), 5 / 1.4f, 1e-4) << "at once";
  Step(2);
  EXPECT_GT(scene_.mapCamera->OrthographicSize(), 5 / 1.4f);
  EXPECT_LT(scene_.mapCamera->OrthographicSize(), 5);
  // 150 / 120 bpm.
  Step(static_cast<int>(1.25 / kFrame));
  EXPECT_NEAR(scene_.mapCamera->OrthographicSize(), 5, 1e-4);
  EXPECT_FALSE(controller_->isFocusLocked);

  controller_->StartCoroutine(controller_->IntroZoomCor());
  Step();
  EXPECT_FALSE(controller_->isFocusLocked) << "a restart does not zoom again";
  EXPECT_NEAR(scene_.mapCamera->OrthographicSize(), 5, 1e-4);
}

TEST_F(SongStartTest, TheMusicStartRaisesTheGameStartEvent) {
  int started = 0;
  controller_->onGameStart.AddListener([&started] { ++started; });
  StartOwnSong();
  StepUntilMusicPlays();
  EXPECT_EQ(started, 1);
}

// The low tap line stands above a banner: the line and the waiting notes rise when it shows and fall back
// when it hides.
TEST_F(SongStartTest, TheLowTapLineFollowsTheBanner) {
  engine::Services::Reset();
  engine::Services::SetAds(std::make_shared<engine::FakeAds>());
  engine::Screen::SetResolution(720, 1280);
  engine::Screen::SetSafeArea({0, 0, 720, 1280});
  engine::PlayerPrefs::SetInt("tap_area_position", 0);
  AdsManager* ads = AdsManager::Instance();
  Step(4);  // the first banner goes up as it loads
  ads->hideBannerView(true);
  // As the controller's start does when the banner area is there.
  controller_->ListenToBannerArea();
  StartOwnSong();
  controller_->mainCamera = scene_.camera;
  Step(2);
  controller_->RefreshTapAreaPositionY();
  ASSERT_FLOAT_EQ(controller_->tapAreaPositionY, GameConfig::LINE_POS_Y_LOW);
  const float container = scene_.container->GetTransform()->Position().y;

  ads->showBannerView(false);
  Step(2);
  ASSERT_TRUE(ads->IsBannerDisplayed());
  const float raised = controller_->tapAreaPositionY;
  EXPECT_GT(raised, GameConfig::LINE_POS_Y_LOW);
  EXPECT_FLOAT_EQ(raised, controller_->CalculateTapAreaPositionY());
  EXPECT_FLOAT_EQ(scene_.container->GetTransform()->Position().y,
                  container + raised - GameConfig::LINE_POS_Y_LOW);

  ads->hideBannerView(true);
  Step(2);
  EXPECT_FLOAT_EQ(controller_->tapAreaPositionY, GameConfig::LINE_POS_Y_LOW);
  EXPECT_FLOAT_EQ(scene_.container->GetTransform()->Position().y, container);
  engine::Services::Reset();
  engine::Screen::Reset();
}

}  // namespace
}  // namespace tapline::testing
