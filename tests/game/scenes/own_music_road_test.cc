// "Your music" as a player uses it: the chooser (a stand-in with a set path) gives a WAV of the player's
// own, the stage list asks for a stage, Next, a rewarded ad watched to its end, and a catalogue chart plays
// over that music to its result; no score is stored for it, and the replay has the song's own music again.
// The device's captured sound tells what the player heard in each play.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/file_picker.h"
#include "engine/services/full_screen_ad.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/browse/own_music/rhythm_data_converter.h"
#include "game/menus/home/character_select.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/chart/import/import_fixtures.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/heard_on_device.h"

namespace tapline::testing {
namespace {

constexpr int kRate = 44100;

// Silence with a click every half second, long enough to carry a catalogue chart.
std::vector<uint8_t> ClicksWav(int seconds) {
  std::vector<float> samples(static_cast<size_t>(kRate) * seconds, 0.0f);
  for (size_t at = 0; at + 200 < samples.size(); at += kRate / 2)
    for (size_t i = 0; i < 200; ++i) samples[at + i] = (i % 20 < 10) ? 0.8f : -0.8f;
  return PlainWav(samples);
}

class OwnMusicRoadTest : public MenuTapTest {
 protected:
  ~OwnMusicRoadTest() override { engine::FilePicker::Set(nullptr); }

  const engine::AudioClip* PlayingMusic(const GameController& game) {
    const MusicPlayer* player = game.musicController ? game.musicController->musicPlayer.Get() : nullptr;
    return player && player->instrumentalSource ? player->instrumentalSource->Clip().Get() : nullptr;
  }
  // When the playing music's first frame is heard (real seconds on the frame clock), once the device has
  // taken its start; a few frames of a song whose first note comes later.
  std::optional<double> MusicHeardAt(const GameController& game) {
    const engine::AudioSource* source = game.musicController->musicPlayer->instrumentalSource.Get();
    std::optional<double> at;
    for (int frame = 0; frame < 60 && !(at = source->HeardTimeOf(0)); ++frame) Step();
    return at;
  }
  // Your music with the WAV, the stage list's Next, the rewarded ad watched: the game that starts.
  GameController* PlayOwnMusicFromFreePlay(const std::filesystem::path& wav) {
    engine::FilePicker::Set(std::make_shared<engine::FixedFilePicker>(wav.string()));
    ads_->SetFill(true);
    if (!TapIntoFreePlay() || !Tap("BtnYourMusic")) return nullptr;
    if (!StepUntil([&] { return StageListAsks(); }, 10)) return nullptr;
    if (!Tap("BtnNext")) return nullptr;
    for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
    if (ads_->Shown().empty()) return nullptr;
    const std::shared_ptr<engine::FullScreenAd> ad = ads_->Shown().back();
    // No interstitial is at hand after it.
    ads_->SetFill(false);
    ad->RaiseReward({});
    ad->closed.Raise();
    if (StepUntilScene(SceneController::SCENE_GAME, 600) <= 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    return game && StepUntil([&] { return game->isPlaying(); }, 20) ? game : nullptr;
  }
  // What the device played `second` into a clip whose first frame was heard at `heardAt`: `music`, loud
  // enough to be heard, and not `absent`.
  static void ExpectHeard(const engine::VirtualAudioDevice& device, double heardAt, double second,
                          const engine::AudioClip& music, const engine::AudioClip& absent) {
    const engine::testing::Heard heard = engine::testing::HeardOnDevice(device, music, heardAt, second);
    EXPECT_GT(heard.match, 0.9) << music.Name() << " at " << second << " s";
    EXPECT_GT(heard.rms, 0.02f) << music.Name() << " at " << second << " s, above silence";
    EXPECT_LT(engine::testing::HeardOnDevice(device, absent, heardAt, second).match, 0.2)
        << absent.Name() << " at " << second << " s";
  }
  // The stage list open with its Next button, as the road leaves it for the player.
  bool StageListAsks() {
    engine::GameObject* next = engine::GameObject::Find("BtnNext");
    return next && Reachable(next);
  }

  // The whole road (`byScript_`: every press an input script's click, the lane keys scripted too).
  void PlayOwnMusicRoad() {
    // The world plays on a device that keeps every frame it is given, at the rate of the WAV and of the
    // songs' music, so that what the player hears compares with a clip sample for sample.
    engine::VirtualAudioDevice::Config listen;
    listen.format.sampleRate = kRate;
    listen.capture = true;
    const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(listen);
    auto songMusic =
        engine::AudioClip::FromFile(engine::Resources::Root() / "MusicData" / "neon_glow_Inst.ogg");
    ASSERT_TRUE(songMusic) << songMusic.ErrorMessage();
    const auto wav = input_ / "my_song.wav";
    ASSERT_TRUE(engine::Files::WriteAllBytes(wav, ClicksWav(100), wav.parent_path()).Ok());
    // The WAV as the player hears it, kept past the game that drops its own copy.
    auto clicks = engine::AudioClip::FromFile(wav);
    ASSERT_TRUE(clicks) << clicks.ErrorMessage();
    engine::FilePicker::Set(std::make_shared<engine::FixedFilePicker>(wav.string()));
    // The stage chosen on an earlier visit to the stage list.
    engine::PlayerPrefs::SetString(RhythmDataConverter::kStoredMapKey, "neon_glow");
    ads_->SetFill(true);
    ASSERT_NE(byScript_ ? ClickIntoFreePlay() : TapIntoFreePlay(), nullptr);

    ASSERT_TRUE(Press("BtnYourMusic"));
    ASSERT_TRUE(StepUntil([&] { return StageListAsks(); }, 10)) << "the stage list asks for a stage";
    StepUntilOverlayGone();
    const engine::AudioClip* own = LevelController::ins->customAudioClip.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Name(), "my_song");
    auto* converter = engine::FindObjectOfType<RhythmDataConverter>(true);
    ASSERT_NE(converter, nullptr);
    EXPECT_GE(converter->Analysis().OnsetCount(), 100) << "a click every half second";

    ASSERT_TRUE(Press("BtnNext"));
    for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
    ASSERT_FALSE(ads_->Shown().empty()) << "a rewarded ad before the game";
    const std::shared_ptr<engine::FullScreenAd> ad = ads_->Shown().back();
    // No interstitial is at hand after it.
    ads_->SetFill(false);
    ad->RaiseReward({});
    ad->closed.Raise();
    const int reached = StepUntilScene(SceneController::SCENE_GAME, 600);
    ASSERT_GT(reached, 0) << Active();
    GameController* game = GameController::THIS.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
    EXPECT_EQ(game->songID, "neon_glow") << "the stored stage's song chart";
    EXPECT_EQ(PlayingMusic(*game), own) << "the player's music plays";
    EXPECT_TRUE(game->isCustomSong);
    const std::optional<double> ownHeardAt = MusicHeardAt(*game);
    ASSERT_TRUE(ownHeardAt) << "the player's music reaches the device";
    ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game, byScript_));
    // The device played the player's clicks from the first note's lead-in to the last, and no song track.
    for (const double second : {2.0, 30.0, 60.0, 95.0})
      ExpectHeard(device, *ownHeardAt, second, *clicks.Value(), *songMusic.Value());
    EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::FreePlay, "neon_glow"), 0) << "no score for it";
    EXPECT_FALSE(LevelController::ins->customAudioClip) << "the music ends with its game";

    // The result may open behind an interstitial and its loading overlay, which the player waits out.
    CloseOpenInterstitial();
    StepUntilOverlayGone();
    ASSERT_TRUE(StepUntil([] { return !engine::FindObjectOfType<AlphaLoading>(); }, 12));
    ASSERT_TRUE(Press("BtnReplay"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
    game = GameController::THIS.Get();
    ASSERT_TRUE(StepUntil([&] { return game && game->isPlaying(); }, 20));
    const engine::AudioClip* music = PlayingMusic(*game);
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->Name(), "my_song") << "the song's own music again";
    EXPECT_FALSE(game->isCustomSong);
    const std::optional<double> heardAt = MusicHeardAt(*game);
    ASSERT_TRUE(heardAt);
    // Its lead-in, before the first note: the song's own music, not the player's. The start is scheduled
    // with the countdown, so the music is heard from some time on.
    for (int frame = 0; frame < 60 * 8 && engine::Time::State().unscaledTime < *heardAt + 4; ++frame) Step();
    for (const double second : {1.0, 3.0})
      ExpectHeard(device, *heardAt, second, *songMusic.Value(), *clicks.Value());
  }
  ::testing::AssertionResult Press(const std::string& name) {
    return byScript_ ? ScriptClick(name) : Tap(name);
  }
  bool byScript_ = false;

  ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
  FreePlayWithoutStageSequences noSequences_;
  engine::testing::TempFolder input_;
};

TEST_F(OwnMusicRoadTest, ACatalogueChartPlaysOverThePlayersMusicAndTheReplayHasItsOwnAgain) {
  PlayOwnMusicRoad();
}

// The same road as a recorded run replays it, from Home by an input script, in debug mode as a developer
// records it (its time bar and counters over the game).
TEST_F(OwnMusicRoadTest, AnInputScriptFromHomePlaysACatalogueChartOverThePlayersMusic) {
  const ConfigOverride<bool> debug(PlayerDataStore::IsDebugMode, true);
  byScript_ = true;
  PlayOwnMusicRoad();
}

TEST_F(OwnMusicRoadTest, WithNoStageChosenARandomSongOfTheListIsPlayed) {
  const auto wav = input_ / "my_song.wav";
  ASSERT_TRUE(engine::Files::WriteAllBytes(wav, ClicksWav(5), wav.parent_path()).Ok());
  GameController* game = PlayOwnMusicFromFreePlay(wav);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(LevelController::ins->GetSong(game->songID), nullptr) << "a song of the free-play list";
  EXPECT_EQ(PlayingMusic(*game), LevelController::ins->customAudioClip.Get());
  EXPECT_FALSE(engine::GameObject::Find("AlphaLoadingCanvas")) << "the overlay is gone once the game shows";
}

TEST_F(OwnMusicRoadTest, WithoutAChooserThePathFieldNamesTheMusic) {
  const auto wav = input_ / "my_song.wav";
  ASSERT_TRUE(engine::Files::WriteAllBytes(wav, ClicksWav(5), wav.parent_path()).Ok());
  engine::FilePicker::Set(std::make_shared<engine::ZenityFilePicker>("/nonexistent/chooser"));
  ASSERT_NE(TapIntoFreePlay(), nullptr);
  ASSERT_TRUE(Tap("BtnYourMusic"));
  Step();
  engine::GameObject* popup = engine::GameObject::Find("FilePathPopup");
  ASSERT_NE(popup, nullptr) << "the popup asks for the path";
  engine::GameObject* field = popup->GetTransform()->Find("Box/PathRow/PathField")->GetGameObject();
  ASSERT_TRUE(engine::testing::TypeOver(*world_, field, wav.string()));
  ASSERT_TRUE(Tap(popup->GetTransform()->Find("Box/PathRow/BtnUsePath")->GetGameObject()));
  EXPECT_FALSE(popup->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return StageListAsks(); }, 10));
  ASSERT_NE(LevelController::ins->customAudioClip.Get(), nullptr);
  EXPECT_EQ(LevelController::ins->customAudioClip->Name(), "my_song");
}

TEST_F(OwnMusicRoadTest, AFileThatIsNoMusicTakesTheOverlayDownAndStartsNothing) {
  const auto text = input_ / "notes.wav";
  ASSERT_TRUE(engine::Files::WriteAllText(text, "these are not sounds", text.parent_path()).Ok());
  engine::FilePicker::Set(std::make_shared<engine::FixedFilePicker>(text.string()));
  ASSERT_NE(TapIntoFreePlay(), nullptr);
  ASSERT_TRUE(Tap("BtnYourMusic"));
  ASSERT_TRUE(StepUntil([] { return !engine::GameObject::Find("AlphaLoadingCanvas"); }, 5))
      << "the overlay goes";
  EXPECT_FALSE(LevelController::ins->customAudioClip);
  EXPECT_FALSE(StageListAsks());
  EXPECT_EQ(ShownToasts().back(), "This file is not music the game can play");
  EXPECT_TRUE(Reachable("BtnYourMusic")) << "free play is usable again";
}

// The interstitial gate between the rewarded ad and the game: fewer games played than the threshold load
// the game at once; from the threshold on the game waits for an interstitial that shows until it closes,
// and loads at once when none is shown (the rules hold one back for a while after a rewarded ad, whose
// reward stamps the interstitial clocks).
struct GateCase {
  const char* name;
  int gamesPlayed;
  // Seconds that pass on the ads' clock between the reward being paid and the gate.
  double secondsAfterReward;
  bool interstitial;
};

class OwnMusicGateTest : public OwnMusicRoadTest, public ::testing::WithParamInterface<GateCase> {
 protected:
  ConfigOverride<int> threshold_{GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS, 3};
};

TEST_P(OwnMusicGateTest, TheGameWaitsOnlyForAnInterstitialThatShows) {
  const GateCase& c = GetParam();
  const auto wav = input_ / "my_song.wav";
  ASSERT_TRUE(engine::Files::WriteAllBytes(wav, ClicksWav(5), wav.parent_path()).Ok());
  engine::FilePicker::Set(std::make_shared<engine::FixedFilePicker>(wav.string()));
  ads_->SetFill(true);
  ASSERT_NE(TapIntoFreePlay(), nullptr);
  PlayerDataStore::SetGamesPlayed(c.gamesPlayed);
  ASSERT_TRUE(Tap("BtnYourMusic"));
  ASSERT_TRUE(StepUntil([&] { return StageListAsks(); }, 10));
  ASSERT_TRUE(Tap("BtnNext"));
  for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
  ASSERT_EQ(ads_->Shown().size(), 1u) << "the rewarded ad";
  const std::shared_ptr<engine::FullScreenAd> rewarded = ads_->Shown().back();
  ASSERT_EQ(rewarded->Kind(), engine::AdKind::Rewarded);
  rewarded->RaiseReward({});
  rewarded->closed.Raise();
  ASSERT_TRUE(StepUntil([&] { return !AdsManager::Instance()->isShowingRewardAds; }, 10))
      << "the reward is paid";
  engine::Time::State().realtimeSinceStartup += c.secondsAfterReward;

  // Every text the overlay shows while the game scene loads is its percentage.
  std::vector<std::string> loadTexts;
  const auto watchLoad = [&] {
    const AlphaLoading* overlay = engine::FindObjectOfType<AlphaLoading>();
    const engine::UiText* label = overlay ? overlay->loadingText.Get() : nullptr;
    if (label && overlay->isCustomText && (loadTexts.empty() || loadTexts.back() != label->Text()))
      loadTexts.push_back(label->Text());
  };
  int frames = 0;
  for (; frames < 300 && Active() != SceneController::SCENE_GAME && ads_->Shown().size() == 1; ++frames) {
    Step();
    watchLoad();
  }
  if (c.interstitial) {
    ASSERT_EQ(ads_->Shown().size(), 2u) << "an interstitial before the game";
    const std::shared_ptr<engine::FullScreenAd> interstitial = ads_->Shown().back();
    EXPECT_EQ(interstitial->Kind(), engine::AdKind::Interstitial);
    EXPECT_EQ(StepUntilScene(SceneController::SCENE_GAME, 120), -1) << "the game waits while it shows";
    interstitial->closed.Raise();
  } else {
    EXPECT_EQ(ads_->Shown().size(), 1u) << "no interstitial";
  }
  for (int i = 0; i < 600 && Active() != SceneController::SCENE_GAME; ++i) {
    Step();
    watchLoad();
  }
  ASSERT_EQ(Active(), SceneController::SCENE_GAME);
  EXPECT_NE(LevelController::ins->customAudioClip.Get(), nullptr);
  ASSERT_FALSE(loadTexts.empty()) << "the overlay shows the load's progress";
  for (const std::string& text : loadTexts)
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{1,3}%"))) << text;
}

INSTANTIATE_TEST_SUITE_P(Games, OwnMusicGateTest,
                         ::testing::Values(GateCase{"below_the_threshold", 2, 40, false},
                                           GateCase{"held_back_after_the_reward", 3, 0, false},
                                           GateCase{"shown", 3, 40, true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                           return std::string(info.param.name);
                         });

// Music that ends before the chart's first note: nothing is judged, so the play is no win and pays nothing.
TEST_F(OwnMusicRoadTest, MusicThatEndsBeforeTheFirstNoteIsNoWinAndPaysNothing) {
  const auto wav = input_ / "my_song.wav";
  ASSERT_TRUE(engine::Files::WriteAllBytes(wav, ClicksWav(2), wav.parent_path()).Ok());
  engine::PlayerPrefs::SetString(RhythmDataConverter::kStoredMapKey, "neon_glow");
  PlayerDataStore::SetCoins(100);
  GameController* game = PlayOwnMusicFromFreePlay(wav);
  ASSERT_NE(game, nullptr);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(false);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 30), 0) << "no input at all";
  renderer.SetEnabled(true);
  const DataTransaction* record = DataTransaction::Instance();
  EXPECT_EQ(
      record->perfectCount + record->goodCount + record->coolCount + record->badCount + record->missCount, 0)
      << "no note was judged";
  EXPECT_FALSE(record->IsWin());
  EXPECT_EQ(record->coinBonus, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 100);
}

}  // namespace
}  // namespace tapline::testing
