// From Home through free play into the first story song with Mira chosen as the player's character, played
// from the lane keys: her sound-font voice, made by our synth, sings the song's shipped voice chart on the
// virtual audio device over the music; with her voice turned off in her settings it is not heard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/audio/sound_font_data.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/lane_key_play.h"
#include "tests/support/heard_on_device.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
constexpr const char* kSong = "week1_dawn";
constexpr const char* kSinger = "mira";
// The stretch of the sung note compared with her voice's sample: within its first pass, before the loop.
constexpr double kListenSeconds = 0.3;

struct VoiceCase {
  const char* name;
  bool voiceOn;
};

class VoicedSongEndToEnd : public SceneSwitchTest, public ::testing::WithParamInterface<VoiceCase> {
 protected:
  VoicedSongEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(180, 320);
    engine::AudioClip::RegisterResourceLoader();  // the voice is a shipped clip, read as the game reads it
  }
  ~VoicedSongEndToEnd() override { engine::Input::Reset(); }

  // Start, Free Play and the song's play button on its row; the game scene once its music plays.
  GameController* PlayTheSongFromFreePlay() {
    EnterModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnFreePlay"));
    Step(2);
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    if (!freePlay) return nullptr;
    SongUI* row = nullptr;
    for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells())
      if (auto* shown = static_cast<SongUI*>(cell); shown->song && shown->songID == kSong) row = shown;
    if (!row) return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
    if (StepUntilScene(SceneController::SCENE_GAME, 600) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0; game && i < 600 && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
    return game && game->isPlaying() ? game : nullptr;
  }
  // Plays from the lane keys until the song reaches `time`.
  void PlayUntil(GameController& game, float time) {
    for (int frame = 0; frame < 3000 && game.isPlaying() && SongTime(game) < time; ++frame) {
      PressLaneKeysOfNotesOnTheLine(game, kPlayFrame);
      Step(1, kPlayFrame);
    }
  }
  static float SongTime(const GameController& game) { return game.musicController->GetCurrentTimePlay(); }
};

TEST_P(VoicedSongEndToEnd, TheChosenCharactersVoiceSingsTheVoiceChartOnlyWhileItIsOn) {
  engine::PlayerPrefs::SetString("InUseCharacter", kSinger);
  engine::PlayerPrefs::SetInt(std::string("CharacterVoice") + kSinger, GetParam().voiceOn ? 1 : 0);
  engine::VirtualAudioDevice::Config config;
  config.format.sampleRate = 44100;  // the voice's own rate, so the captured samples line up one to one
  config.capture = true;
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  GameController* game = PlayTheSongFromFreePlay();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  MapData* stage = game->mapData.Get();
  ASSERT_NE(stage, nullptr);
  const Character* singer = stage->myPlayer.Get();
  ASSERT_NE(singer, nullptr);
  ASSERT_NE(singer->characterResource, nullptr);
  EXPECT_EQ(singer->characterResource->Id(), kSinger) << "the chosen character stands in the player's place";
  ASSERT_TRUE(singer->HasVoiceData()) << "her template carries her sound font";
  ASSERT_NE(stage->voiceData.Get(), nullptr) << "the song ships a voice chart";
  EXPECT_EQ(singer->SoundFontData != nullptr, GetParam().voiceOn) << "the song built her voice";

  // The voice chart as the song reads it, and her voice as it sings it: the first note she alone sings,
  // long enough to be listened to, a while ahead.
  auto* voiceChart = engine::GameObject::Create("voice chart")->AddComponent<LevelData>();
  ASSERT_TRUE(voiceChart->Init(stage->voiceData.Get()).Ok());
  voiceChart->PrepareVoiceData(*game->musicController->levelData, stage);
  engine::Result<SoundFontData> read =
      SoundFontData::Read(singer->SoundFontClip.Get(), singer->SoundFontTextAsset->Text());
  ASSERT_TRUE(read) << read.ErrorMessage();
  SoundFontData voice = std::move(read).Value();
  voice.AlignOctaveToLevel(voiceChart->averageDvMidi);
  const float now = SongTime(*game);
  const BoxBaseData* sung = nullptr;
  for (const BoxBaseData& note : voiceChart->boxes)
    if (!sung && note.isDvVoice && !note.isOpVoice && note.length >= kListenSeconds &&
        note.start_time > now + 1)
      sung = &note;
  ASSERT_NE(sung, nullptr);
  const SFZItem& region = voice.FindRegion(sung->midi + voice.offsetKey);
  ASSERT_EQ(region.key, sung->midi + voice.offsetKey) << "a region of its own key: sung at pitch 1";

  PlayUntil(*game, sung->start_time + 0.6f);
  ASSERT_TRUE(game->isPlaying());
  const std::optional<double> heardAt = game->musicController->musicPlayer->GetHeardTimeOf(sung->start_time);
  ASSERT_TRUE(heardAt);
  const double regionSecond = region.offset / 44100.0;
  const engine::testing::Heard heard = engine::testing::HeardOnDevice(
      device, *singer->SoundFontClip, *heardAt - regionSecond, regionSecond, kListenSeconds);
  EXPECT_GT(heard.rms, 0.02f) << "the song plays";
  if (GetParam().voiceOn)
    EXPECT_GT(heard.match, 0.5) << "her voice sings the note at its time, over the music";
  else
    EXPECT_LT(heard.match, 0.3) << "the music alone does not sound like her voice";
}

INSTANTIATE_TEST_SUITE_P(Voice, VoicedSongEndToEnd,
                         ::testing::Values(VoiceCase{"On", true}, VoiceCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
