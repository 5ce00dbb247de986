#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/font/font_system.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/gameplay/world_object_position_controller.h"
#include "game/net/remote/remote_config.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/sub_character.h"
#include "game/stage/test_map.h"
#include "game/storage/player_data_store.h"
#include "game/ui/animation/show_animation.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/heard_beat_presses.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

using testing::PlayerNotes;

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLetterKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                       engine::KeyCode::K};

// Lanes 0 to 3: purple, blue, green, red.
const std::array<std::array<int, 3>, 4> kLaneRgb = {
    {{219, 148, 242}, {115, 214, 255}, {115, 250, 115}, {255, 140, 133}}};

// The index of the lane colour (0 to 255 per channel) whose hue is nearest to a pixel's, brightness aside.
int NearestColour(const uint8_t* pixel, const std::array<std::array<int, 3>, 4>& colours) {
  const auto unit = [](double r, double g, double b) {
    const double length = std::max(std::sqrt(r * r + g * g + b * b), 1.0);
    return std::array<double, 3>{r / length, g / length, b / length};
  };
  const std::array<double, 3> seen = unit(pixel[0], pixel[1], pixel[2]);
  int nearest = -1;
  double best = -2;
  for (int lane = 0; lane < 4; ++lane) {
    const std::array<double, 3> lit = unit(colours[lane][0], colours[lane][1], colours[lane][2]);
    const double likeness = seen[0] * lit[0] + seen[1] * lit[1] + seen[2] * lit[2];
    if (likeness > best) best = likeness, nearest = lane;
  }
  return nearest;
}
int NearestLaneColour(const uint8_t* pixel) {
  return NearestColour(pixel, kLaneRgb);
}

// From Home through the Free Play button into the "Game" scene of the first free-play song.
class GameSceneTest : public testing::SceneSwitchTest {
 public:
  GameSceneTest() {
    engine::Input::Reset();
    // The scene draws every frame; a small screen keeps the long plays quick.
    engine::Screen::SetResolution(135, 240);
  }
  ~GameSceneTest() override { engine::Input::Reset(); }

  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);  // the remote configuration answers and the lists are rebuilt
  }
  // Presses Free Play and steps until the song's music runs.
  GameController* EnterFirstSong() {
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0; i < 400 && game && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
    return game;
  }
  static float SongTime(GameController& game) { return game.musicController->GetCurrentTimePlay(); }
  void StepFrame() { Step(1, kPlayFrame); }

  // The digits a judgement text's slots show.
  static std::string ShownDigits(const TextScoreBonusEffect& effect) {
    std::string digits;
    for (const auto& slot : effect.numSprites)
      for (size_t digit = 0; slot && slot->GetGameObject()->ActiveSelf() && digit < 10; ++digit)
        if (slot->GetSprite() == effect.numSpritesSource[digit].Get())
          digits += static_cast<char>('0' + digit);
    return digits;
  }
  // Each judgement text on screen: its word, the digits its slots show and its main text.
  static std::vector<std::string> ShownJudgements() {
    std::vector<std::string> shown;
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (word->ActiveInHierarchy())
          shown.push_back(word->Name() + " " + ShownDigits(*effect) + " " + effect->mainText->Text());
    return shown;
  }

  // Lets go of the lanes pressed last frame (`down`), then presses the lane of each untouched player note
  // at the perfect line, into `down`.
  static void PressTheLanesOfNotesOnTheLine(const GameController& game, std::vector<int>& down) {
    engine::InputState& input = engine::Input::State();
    for (int lane : down) input.PushKeyUp(kLetterKeys[lane]);
    down.clear();
    for (BoxBase* note : PlayerNotes(game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (!note->isTouched && above < 0.1f && above > -0.3f) down.push_back(note->lane);
    }
    for (int lane : down) input.PushKeyDown(kLetterKeys[lane]);
  }
  // Presses the lane key of a short player note on the perfect line, when one is there; that note.
  static BoxBase* PressNoteOnTheLine(const GameController& game) {
    for (BoxBase* note : PlayerNotes(game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->isTouched || note->IsLongNote() || above > 0.2f || above < -0.2f) continue;
      engine::Input::State().PushKeyDown(kLetterKeys[note->lane]);
      return note;
    }
    return nullptr;
  }

  testing::FreePlayWithoutStageSequences sequences_;
};

TEST_F(GameSceneTest, HomePlacesTheStartUpManagersAndKeepsTheBuiltInCatalogue) {
  OpenHome();
  RemoteConfig* remote = RemoteConfig::ins.Get();
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(remote->isLoad) << "no server: the fetch fails and still counts as answered";
  SongDataLoaderController* loader = SongDataLoaderController::ins.Get();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->defaultSongData.Get(), nullptr);
  EXPECT_TRUE(loader->isDownloadedSongData) << "no address: nothing to fetch";
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->songData.Get(), loader->defaultSongData.Get());
  ASSERT_FALSE(level->listSong.empty());

  // Back home again: still one of each.
  Open(SceneController::SCENE_HOME);
  Step(3);
  EXPECT_EQ(RemoteConfig::ins.Get(), remote);
  EXPECT_EQ(engine::FindObjectsOfType<RemoteConfig>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<SongDataLoaderController>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<LevelController>().size(), 1u);
}

// Songs of three weeks one after another, back on Home between them: each song's stage goes with its scene,
// its pictures too, so what is alive on Home does not grow from song to song.
TEST_F(GameSceneTest, SongsOfOtherWeeksPlayedInARowLeaveNoStageBehind) {
  OpenHome();
  LevelController* level = LevelController::ins.Get();
  ASSERT_TRUE(level);
  std::vector<int> songs;  // the first song of each of three weeks
  std::set<std::string> weeks;
  for (int i = 0; i < static_cast<int>(level->listSong.size()) && songs.size() < 3; ++i)
    if (weeks.insert(level->listSong[i]->weekId).second) songs.push_back(i);
  ASSERT_EQ(songs.size(), 3u);

  std::vector<size_t> aliveOnHome;
  engine::Ref<engine::Texture2D> firstStagePicture;
  for (int song : songs) {
    level->SetGameMode(GameMode::FreePlay);
    level->GoToLevel(song);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
    GameController* game = GameController::THIS.Get();
    ASSERT_TRUE(game);
    for (int i = 0; i < 300 && !game->IsLevelLoaded(); ++i) StepFrame();
    ASSERT_TRUE(game->mapData) << level->listSong[song]->id;
    if (!firstStagePicture)
      for (const engine::SpriteRenderer* art :
           game->mapData->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        if (art->GetSprite() && !firstStagePicture) firstStagePicture = art->GetSprite()->GetTexture();
    ASSERT_TRUE(firstStagePicture);
    Step(30);
    OpenHome();
    Step(static_cast<int>(engine::FontSystem::kUnseenFrames) + 1);  // the song's texts leave the text cache
    // The sound pools grow to their bound as sounds overlap (how many did depends on what ran before);
    // they are not the song's.
    const AudioManager2* audio = AudioManager2::Instance();
    aliveOnHome.push_back(engine::ObjectTable::LiveCount() - audio->audioSourcesSFX.size() -
                          audio->audioSourcesVoices.size());
  }
  EXPECT_FALSE(firstStagePicture) << "the first week's stage art left memory with its song";
  EXPECT_EQ(aliveOnHome.back(), aliveOnHome.front());
  EXPECT_EQ(aliveOnHome[1], aliveOnHome.front());
}

TEST_F(GameSceneTest, LaneKeysPressAtTheComposedLanesOnTheTapLine) {
  for (auto [width, height] : {std::pair{540, 960}, std::pair{720, 1600}}) {
    engine::Screen::SetResolution(width, height);
    GameController* controller = ComposeGameScene(nullptr).controller;
    // The song's load places the tap area at the line the settings choose.
    controller->LoadConfig();
    controller->StartCoroutine(controller->LoadNoteThemeCor());
    Step();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (int lane = 0; lane < 4; ++lane) {
      const engine::Vector2 point = engine::Input::LaneKeys().LaneTapPoint(lane);
      const engine::Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, 0});
      EXPECT_NEAR(world.x, GameSceneLayout::kLaneX[static_cast<size_t>(lane)], 1e-3) << width << " " << lane;
      EXPECT_NEAR(world.y, GameSceneLayout::kPerfectY, 1e-3) << width << " " << lane;
    }
  }
}

// Plays the song from the keyboard to its end: each key goes down as its note reaches the tap line and comes
// up once a held note is done. Returns, per press, the song time less the time the note is due at the line.
std::vector<float> PlayFromTheLaneKeys(GameSceneTest& test, GameController& game, int& frames) {
  engine::InputState& input = engine::Input::State();
  const engine::Ref<GameController> running(&game);
  const float line = game.tTapArea->Position().y;
  std::map<int, BoxBase*> held;  // lane → the note its key holds
  std::vector<float> offsets;
  const float due = game.NoteDelay();
  const float step = static_cast<float>(kPlayFrame) * game.boxSpeed;
  for (frames = 0; frames < 4000 && running && running->isPlaying(); ++frames) {
    for (auto it = held.begin(); it != held.end();) {
      if (!it->second->IsLongNote() || it->second->IsTouchEnd() ||
          !it->second->GetGameObject()->ActiveSelf()) {
        input.PushKeyUp(kLetterKeys[it->first]);
        it = held.erase(it);
      } else {
        ++it;
      }
    }
    for (BoxBase* note : PlayerNotes(game)) {
      const float above = note->GetTransform()->Position().y - line;
      if (note->isTouched || held.count(note->lane) || above > step / 2 || above < -step) continue;
      input.PushKeyDown(kLetterKeys[note->lane]);
      held[note->lane] = note;
      offsets.push_back(game.musicController->GetCurrentTimePlay() - (note->noteStartTime + due));
    }
    test.StepFrame();
  }
  return offsets;
}

struct WindowCase {
  int width, height;
  int tapAreaSetting;  // "tap_area_position"
  float sizeRatio;     // the fitted lane camera over the authored one
};

class FreePlayWindowTest : public GameSceneTest, public ::testing::WithParamInterface<WindowCase> {};

// From Home, Free Play of the first song of the build plays from the lane keys to the result scene in a
// window of any shape: the cameras grow to it, the tap line stands at the setting's height times the
// fitting's ratio, and every note pressed as it reaches that line is PERFECT.
TEST_P(FreePlayWindowTest, AFreePlaySongPlaysFromTheLaneKeysToTheResultScene) {
  const WindowCase& c = GetParam();
  engine::Screen::SetResolution(c.width, c.height);
  engine::PlayerPrefs::SetInt("tap_area_position", c.tapAreaSetting);
  OpenHome();
  const std::string songId = LevelController::ins->listSong.front()->id;
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying()) << "the song never started";
  EXPECT_EQ(game->songID, songId);
  EXPECT_EQ(game->mapData->GetTransform()->Parent(), game->background->GetTransform())
      << "the song's built-in stage came in under the background";
  const engine::AudioClip* music = game->mapData->musicInst.Get();
  ASSERT_NE(music, nullptr) << "the stage carries the song's built-in music";
  EXPECT_EQ(music->Name(), songId + "_Inst");
  EXPECT_FLOAT_EQ(game->sizeChangeRatio, c.sizeRatio);
  EXPECT_FLOAT_EQ(game->mainCamera->OrthographicSize(), GameSceneLayout::kCameraSize * c.sizeRatio);
  EXPECT_FLOAT_EQ(game->mapCamera->OrthographicSize(), GameSceneLayout::kCameraSize * c.sizeRatio);
  const float line = c.tapAreaSetting == 2 ? GameConfig::LINE_POS_Y_HIGH : GameConfig::LINE_POS_Y;
  EXPECT_NEAR(game->tTapArea->Position().y, line * c.sizeRatio, 1e-4);
  ASSERT_NE(game->musicController->levelData.Get(), nullptr);
  ASSERT_GT(game->musicController->levelData->numNote, 10);

  int frames = 0;
  const std::vector<float> offsets = PlayFromTheLaneKeys(*this, *game, frames);
  ASSERT_TRUE(GameController::THIS) << "the game scene ended before the song";
  EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";

  const int spawned = game->playerPPSystem.noteCount;
  ASSERT_GT(spawned, 10);
  EXPECT_EQ(game->perfectCount, spawned) << "every note pressed on the line is PERFECT";
  EXPECT_EQ(game->missCount, 0);
  ASSERT_EQ(static_cast<int>(offsets.size()), spawned);
  for (float offset : offsets) EXPECT_NEAR(offset, 0, 1.5 * kPlayFrame) << "notes reach the line in time";
  EXPECT_NE(game->gameUI->textInfo->Text().find("Score:" + GameHelper::FormatThousands(game->score) +
                                                " | Misses:0"),
            std::string::npos)
      << game->gameUI->textInfo->Text();
  EXPECT_GT(game->score, 0);

  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 120), 0) << "the end leads to the result";
}

// The health bar grows in when the game scene opens, on real time: a pause at once does not hold it.
TEST_F(GameSceneTest, TheHealthBarEntersOnRealTime) {
  OpenHome();
  PlayFirstFreePlaySong();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  engine::GameObject* bar = engine::GameObject::Find("HealthBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetComponent<ShowAnimation>(), nullptr);
  EXPECT_LT(bar->GetTransform()->LocalScale().x, 1) << "entering";
  engine::Time::SetTimeScale(0);
  Step(20, kPlayFrame);
  EXPECT_EQ(bar->GetTransform()->LocalScale().x, 1) << "the entrance runs on real time";
  engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Windows, FreePlayWindowTest,
                         ::testing::Values(WindowCase{135, 240, 1, 1},
                                           // 9:19.5: both cameras grow by 1.21875.
                                           WindowCase{120, 260, 1, 1.21875f},
                                           // The high setting in the same window.
                                           WindowCase{120, 260, 2, 1.21875f}));

// With a note theme in use, the notes and the tap area take the theme's stored lane colours.
TEST_F(GameSceneTest, ASelectedNoteThemeColoursTheNotesAndTheTapArea) {
  const engine::Color colors[4] = {{1, 0.5f, 0, 1}, {0, 1, 0.5f, 1}, {0.5f, 0, 1, 1}, {1, 1, 0, 1}};
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", "glow-arrows");
  const int slot = PlayerDataStore::GetNoteColorSlot("glow-arrows");
  for (int lane = 0; lane < 4; ++lane)
    PlayerDataStore::SetNoteColor("glow-arrows_" + std::to_string(lane), colors[lane], slot);
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  const TapAreaController* tapArea = game->tTapArea->GetGameObject()->GetComponent<TapAreaController>();
  ASSERT_NE(tapArea, nullptr) << "the theme's tap area is in play";
  ASSERT_GE(tapArea->sNotesLayer1.size(), 4u);
  const BoxBase* seen = nullptr;
  for (int frame = 0; frame < 900 && !seen; ++frame) {
    Step(1, kPlayFrame);
    for (const BoxBase* note : PlayerNotes(*game)) seen = note;
  }
  ASSERT_NE(seen, nullptr);
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    const engine::Color receptor = tapArea->sNotesLayer1[static_cast<size_t>(lane)]->GetColor();
    EXPECT_FLOAT_EQ(receptor.r, colors[lane].r);
    EXPECT_FLOAT_EQ(receptor.g, colors[lane].g);
    EXPECT_FLOAT_EQ(receptor.b, colors[lane].b);
    ASSERT_GT(seen->customColors.size(), static_cast<size_t>(lane));
    EXPECT_EQ(seen->customColors[static_cast<size_t>(lane)], colors[lane]);
  }
  engine::PlayerPrefs::DeleteKey("NOTE-InUseCharacter");
}

// With a note theme in use, the falling note heads are drawn in the theme's stored lane colours.
TEST_F(GameSceneTest, ASelectedNoteThemeDrawsTheNoteHeadsInItsStoredColours) {
  const std::array<std::array<int, 3>, 4> rgb = {
      {{255, 128, 0}, {0, 255, 128}, {128, 0, 255}, {255, 255, 0}}};
  engine::Screen::SetResolution(270, 480);
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", "glow-arrows");
  const int slot = PlayerDataStore::GetNoteColorSlot("glow-arrows");
  for (int lane = 0; lane < 4; ++lane) {
    const auto [r, g, b] = rgb[static_cast<size_t>(lane)];
    PlayerDataStore::SetNoteColor(
        "glow-arrows_" + std::to_string(lane),
        {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1}, slot);
  }
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  std::set<int> lanesSeen;
  for (int frame = 0; frame < 1800 && game->isPlaying() && lanesSeen.size() < 3; ++frame) {
    StepFrame();
    const BoxBase* shown = nullptr;
    for (const BoxBase* note : PlayerNotes(*game))
      if (!note->IsLongNote() && !lanesSeen.count(note->lane) && note->boxPosition.y > 0 &&
          note->boxPosition.y < 3)
        shown = note;
    if (!shown) continue;
    const engine::Image frameShown =
        engine::testing::CaptureFrame(*world_, "note_theme_heads", "lane" + std::to_string(shown->lane));
    const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(shown->GetTransform()->Position());
    const uint8_t* pixel =
        frameShown.At(static_cast<int>(at.x), frameShown.height - 1 - static_cast<int>(at.y));
    // An item or effect can pass over a head on some frame; a lane counts once a frame shows its colour.
    if (NearestColour(pixel, rgb) == shown->lane) lanesSeen.insert(shown->lane);
  }
  EXPECT_GE(lanesSeen.size(), 3u) << "three lanes' heads drawn in their stored colours";
  engine::PlayerPrefs::DeleteKey("NOTE-InUseCharacter");
}

// From Home, a keyboard play of the first free-play song: the countdown's four sounds play a beat apart on
// the virtual audio device before the music, every hit shows one judgement text with its combo in the digit
// slots, and at the end the score line reads the controller's values and the bar stands at the health the
// hits and misses gave. Long notes are only tapped (no hold bonus) and every seventh short note is let
// pass.
TEST_F(GameSceneTest, AKeyboardPlayFromHomeCountsInHitsWithTextsAndEndsWithTheHudMatchingTheGame) {
  engine::AudioClip::RegisterResourceLoader();  // as the app does: the intro clips are files
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  OpenHome();
  LevelController::ins->gameDifficultMode = DifficultMode::easy;  // a beat or more between notes
  PlayFirstFreePlaySong();
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);

  // The countdown: each intro clip once the mixer has it on a sound-effect source, with the instant its
  // start is heard (the voices are scheduled ahead).
  struct Start {
    std::string clip;
    double heardAt;
  };
  std::vector<Start> starts;
  std::map<const engine::AudioSource*, std::string> sounding;
  for (int frame = 0; frame < 600 && !(game->isPlaying() && SongTime(*game) > 0); ++frame) {
    Step(1, kPlayFrame);
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX) {
      const engine::AudioClip* clip = source ? source->Clip().Get() : nullptr;
      const bool intro = clip && clip->Name().starts_with("intro");
      const std::optional<double> heardAt = intro ? source->HeardTimeOf(0) : std::nullopt;
      std::string& last = sounding[source.Get()];
      if (heardAt && last != clip->Name()) starts.push_back({clip->Name(), *heardAt});
      last = heardAt ? clip->Name() : std::string();
    }
  }
  ASSERT_TRUE(game->isPlaying());
  ASSERT_EQ(starts.size(), 4u);
  const double beat = 60.0 / game->musicController->bpm;
  const char* order[] = {"intro3", "intro2", "intro1", "intro4"};
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i].clip, order[i]) << i;
    if (i > 0) {
      EXPECT_NEAR(starts[i].heardAt - starts[i - 1].heardAt, beat, 0.001) << i;
    }
    // Heard: the device played sound within the tenth of a second after the start.
    const std::vector<float>& captured = device.Captured();
    const double sample = device.HeardSample() - (engine::Time::State().unscaledTime - starts[i].heardAt) *
                                                     device.Format().sampleRate;
    const int64_t from = std::max<int64_t>(static_cast<int64_t>(sample) - device.CaptureStart(), 0);
    float loudest = 0;
    for (int64_t f = from; f < from + 4800 && 2 * f + 1 < static_cast<int64_t>(captured.size()); ++f)
      loudest = std::max(loudest, std::abs(captured[static_cast<size_t>(2 * f)]));
    EXPECT_GT(loudest, 0.01f) << order[i] << " is heard";
  }

  engine::InputState& input = engine::Input::State();
  const engine::Ref<GameController> running(game);
  HealthBar* bar = game->healthBar.Get();
  float health = bar->currentHealth;
  int judged = 0, misses = 0, shortSeen = 0, texts = 0, lastChange = 0, settledFrames = 0;
  float lastFill = -1;
  std::set<const BoxBase*> letPass;
  const float step = static_cast<float>(kPlayFrame) * game->boxSpeed;
  for (int frame = 0; frame < 4000 && running && running->isPlaying(); ++frame) {
    for (int lane = 0; lane < 4; ++lane) input.PushKeyUp(kLetterKeys[lane]);
    for (BoxBase* note : PlayerNotes(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->isTouched || letPass.count(note) || above > step / 2 || above < -step) continue;
      if (!note->IsLongNote() && ++shortSeen % 7 == 0) {
        letPass.insert(note);
        continue;
      }
      input.PushKeyDown(kLetterKeys[note->lane]);
    }
    const int orderBefore = game->textScoreBonusEffectOrder;
    const int comboBefore = game->combo;
    const int missesBefore = game->missCount;
    Step(1, kPlayFrame);
    const int nowJudged = game->perfectCount + game->goodCount + game->coolCount + game->badCount;
    // A hold's end can move the health between judgements: the fill is compared once it rests.
    if (judged < nowJudged || misses < game->missCount || bar->fillImage->FillAmount() != lastFill)
      lastChange = frame;
    lastFill = bar->fillImage->FillAmount();
    for (; judged < nowJudged; ++judged)
      health = std::min(health + bar->healthIncreaseRatio, bar->MAX_HEALTH);
    for (; misses < game->missCount; ++misses)
      health = std::max(health - game->damageReceivedWhenMissNote, 0.0f);
    // The bar: the number at once, the fill once its tween has run.
    EXPECT_EQ(bar->txtHealth->Text(), std::to_string(static_cast<int>(health))) << "frame " << frame;
    if (frame - lastChange > static_cast<int>(HealthBar::kTweenSeconds / kPlayFrame) + 1) {
      EXPECT_NEAR(bar->fillImage->FillAmount(), (bar->MAX_HEALTH - health) / bar->MAX_HEALTH, 1e-4)
          << "frame " << frame;
      ++settledFrames;
    }
    // The texts this frame started: one per hit, their combos counting on from the combo before (a miss
    // in the same frame restarts it, so then only the count is known).
    std::multiset<std::string> shown, expected;
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (word->ActiveInHierarchy() &&
            word->GetComponent<engine::SpriteRenderer>()->SortingOrder() > orderBefore)
          shown.insert(ShownDigits(*effect));
    const int started = game->textScoreBonusEffectOrder - orderBefore;
    ASSERT_EQ(static_cast<int>(shown.size()), started) << "frame " << frame;
    for (int hit = 1; hit <= started; ++hit) {
      std::string combo = std::to_string(comboBefore + hit);
      combo.insert(0, combo.size() < 3 ? 3 - combo.size() : 0, '0');
      expected.insert(combo.substr(0, 3));
    }
    if (game->missCount == missesBefore) {
      EXPECT_EQ(shown, expected) << "frame " << frame;
    }
    texts += static_cast<int>(shown.size());
  }
  ASSERT_TRUE(running) << "the game scene ended before the song";
  EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";
  EXPECT_GT(judged, 10);
  EXPECT_GT(misses, 0);
  EXPECT_EQ(texts, judged) << "one judgement text per hit";

  const Song& song = *LevelController::ins->GetCurrentSong();
  EXPECT_EQ(game->gameUI->textInfo->Text(),
            song.singer + " | " + song.songName + " | Speed:x" +
                engine::NumberFormat::ToString(game->GetSpeedRate()) + "\nScore:" +
                GameHelper::FormatThousands(game->score) + " | Misses:" + std::to_string(game->missCount) +
                " | Accuracy:" + engine::NumberFormat::ToString(game->GetAccuracy()) +
                "% | Rating:" + game->GetRatingFC());
  EXPECT_FLOAT_EQ(bar->currentHealth, health);
  EXPECT_GT(settledFrames, 0) << "the bar was seen settled at the health";
}

// From Home, an input script presses each player note's lane key at the instant its beat is heard through
// the device (its stamp, between the 30 Hz frames) and lets go when the note is done: every note is
// PERFECT and every timing text within a millisecond of 0.
TEST_F(GameSceneTest, AnInputScriptPressingOnTheHeardBeatsPlaysEveryNotePerfectAtThirtyFrames) {
  engine::AudioClip::RegisterResourceLoader();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.003;
  engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  const engine::Ref<GameController> running(game);
  testing::HeardBeatPresses presses(*game, device);
  std::vector<float> timings;
  int judged = 0;
  for (int frame = 0; frame < 4000 && running && running->isPlaying(); ++frame) {
    presses.Feed(kPlayFrame);
    const int orderBefore = game->textScoreBonusEffectOrder;
    StepFrame();
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (word->ActiveInHierarchy() &&
            word->GetComponent<engine::SpriteRenderer>()->SortingOrder() > orderBefore)
          timings.push_back(std::stof(effect->mainText->Text()));
    judged = game->perfectCount + game->goodCount + game->coolCount + game->badCount;
  }
  ASSERT_TRUE(running) << "the game scene ended before the song";
  EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";
  EXPECT_GT(judged, 20);
  EXPECT_EQ(game->perfectCount, judged) << "every note PERFECT";
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(static_cast<int>(timings.size()), judged);
  for (float timing : timings) EXPECT_NEAR(timing, 0, 1) << "milliseconds off the heard beat";
}

// A touch at a lane's screen point, as a finger or the mouse gives it, hits through the lane camera.
TEST_F(GameSceneTest, TouchesOnTheScreenHitTheirLane) {
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  engine::InputState& input = engine::Input::State();
  for (int frame = 0; frame < 900 && game->perfectCount + game->goodCount == 0; ++frame) {
    for (BoxBase* note : PlayerNotes(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->isTouched || above > 0.2f || above < -0.2f) continue;
      const engine::Vector2 point = engine::Input::LaneKeys().LaneTapPoint(note->lane);
      input.PushPointerDown(7, point);
      Step(1, kPlayFrame);
      input.PushPointerUp(7, point);
      break;
    }
    Step(1, kPlayFrame);
  }
  EXPECT_GT(game->perfectCount + game->goodCount, 0);
  EXPECT_EQ(game->missCount, 0);

  // The hit's judgement word, its combo in three digits and its offset show, then go once the play is over.
  ASSERT_EQ(ShownJudgements().size(), 1u);
  EXPECT_EQ(ShownJudgements()[0].substr(0, 12), game->perfectCount > 0 ? "PERFECT 001 " : "GOOD 001 ");
  EXPECT_TRUE(ShownJudgements()[0].ends_with("ms")) << ShownJudgements()[0];
  Step(static_cast<int>(TextScoreBonusEffect::kPlaySeconds / kPlayFrame) + 2, kPlayFrame);
  EXPECT_TRUE(ShownJudgements().empty());
}

// The HUD is drawn: the countdown's ready word in the screen's middle, and the health bar at half, the
// opponent's colour over the lost left half and the player's over the rest.
TEST_F(GameSceneTest, TheCountdownAndTheHealthBarAreDrawn) {
  engine::Screen::SetResolution(180, 320);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  PlayFirstFreePlaySong();
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameUI* ui = GameController::THIS->gameUI.Get();
  engine::GameObject* ready = ui->listCountDown[2].Get();
  for (int frame = 0; frame < 200 && !ready->ActiveSelf(); ++frame) Step(1, kPlayFrame);
  ASSERT_TRUE(ready->ActiveSelf()) << "the ready beat came";
  const engine::Image shot = renderer.Capture();
  const auto pixel = [&](float x, float y) {  // fractions of the screen from the lower left
    return shot.At(static_cast<int>(x * static_cast<float>(shot.width)),
                   shot.height - 1 - static_cast<int>(y * static_cast<float>(shot.height)));
  };
  // The word's violet letters across the middle band.
  int violet = 0;
  for (float x = 0.2f; x < 0.8f; x += 0.01f)
    for (float y = 0.46f; y < 0.54f; y += 0.01f)
      if (const uint8_t* p = pixel(x, y); p[0] > p[1] + 60 && p[2] > p[1] + 60) ++violet;
  EXPECT_GT(violet, 40) << "the ready sprite is drawn";
  // Across the bar, clear of the icons in its middle.
  const engine::Rect bar = engine::testing::ScreenRect(
      *engine::RectTransform::Of(*GameController::THIS->healthBar->GetGameObject()));
  const float width = static_cast<float>(shot.width), barY = bar.Center().y / static_cast<float>(shot.height);
  const uint8_t* lost = pixel((bar.x + 0.1f * bar.width) / width, barY);
  const uint8_t* left = pixel((bar.x + 0.9f * bar.width) / width, barY);
  EXPECT_GT(lost[0], lost[1]) << "the lost share in the opponent's red";
  EXPECT_GT(left[1], left[0]) << "the health in the player's green";
}

// Mid-song, half a second after a hit with nothing judged since: the two-line score line under the lanes,
// the bar settled at the health's share with both icons on its handle, and the hit's judgement word over
// its three combo digits and its offset in milliseconds.
TEST_F(GameSceneTest, MidSongTheScoreLineTheBarAndAJudgementTextAreDrawn) {
  engine::Screen::SetResolution(270, 480);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  engine::InputState& input = engine::Input::State();
  int hits = 0;
  float lastHit = -10;
  int judgedAtHit = -1;
  const auto judged = [game] {
    return game->perfectCount + game->goodCount + game->coolCount + game->badCount;
  };
  const auto judgedOrMissed = [&] { return judged() + game->missCount; };
  bool alone = false;
  bool ready = false;
  for (int frame = 0; frame < 3000 && !ready; ++frame) {
    for (int lane = 0; lane < 4; ++lane) input.PushKeyUp(kLetterKeys[lane]);
    for (BoxBase* note : PlayerNotes(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->isTouched || note->IsLongNote() || above > 0.1f || above < -0.2f) continue;
      input.PushKeyDown(kLetterKeys[note->lane]);
    }
    Step(1, kPlayFrame);
    if (judgedOrMissed() != judgedAtHit && judged() > hits) {
      // One note, not a chord, and the hit before has gone: this text is the only one.
      alone = judged() == hits + 1 && SongTime(*game) - lastHit > 1.05f;
      hits = judged();
      lastHit = SongTime(*game);
      judgedAtHit = judgedOrMissed();
    }
    ready = hits >= 3 && alone && judgedOrMissed() == judgedAtHit && SongTime(*game) - lastHit > 0.55f;
  }
  ASSERT_TRUE(ready) << "no quiet half second after a hit";
  const engine::Image shot = renderer.Capture();
  const auto pixel = [&](float x, float y) {  // fractions of the screen from the lower left
    return shot.At(std::clamp(static_cast<int>(x * static_cast<float>(shot.width)), 0, shot.width - 1),
                   std::clamp(shot.height - 1 - static_cast<int>(y * static_cast<float>(shot.height)), 0,
                              shot.height - 1));
  };
  const auto count = [&](float x0, float x1, float y0, float y1, auto&& test) {
    int found = 0;
    for (float x = x0; x < x1; x += 0.004f)
      for (float y = y0; y < y1; y += 0.004f) found += test(pixel(x, y)) ? 1 : 0;
    return found;
  };
  const auto bright = [](const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; };

  // The score line: the controller's values, in two lines, both drawn.
  GameUI* ui = game->gameUI.Get();
  const std::string line = ui->textInfo->Text();
  EXPECT_EQ(line, GameUI::FormatScoreInfo(*game));
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_NE(line.find("Score:" + GameHelper::FormatThousands(game->score)), std::string::npos) << line;
  EXPECT_GT(count(0.05f, 0.95f, 0.05f, 0.085f, bright), 10) << "the song line";
  EXPECT_GT(count(0.05f, 0.95f, 0.015f, 0.05f, bright), 10) << "the score line";

  // The bar: the lost share in red from the left, the rest green, both icons drawn on the handle.
  const HealthBar* bar = game->healthBar.Get();
  const float lost = (bar->MAX_HEALTH - bar->currentHealth) / bar->MAX_HEALTH;
  EXPECT_NEAR(bar->fillImage->FillAmount(), lost, 1e-4) << "settled";
  // Just outside the icons on either side of the border (they cover the bar's height).
  const float width = static_cast<float>(shot.width);
  const engine::Rect barBox = engine::testing::ScreenRect(*engine::RectTransform::Of(*bar->GetGameObject()));
  const float left = barBox.x / width, right = barBox.XMax() / width;
  const float barY = barBox.Center().y / static_cast<float>(shot.height);
  const float redX = bar->opIcon->GetRectTransform()->GetWorldCorners()[0].x / width - 0.015f;
  const float greenX = bar->myIcon->GetRectTransform()->GetWorldCorners()[2].x / width + 0.015f;
  ASSERT_GT(redX, left);
  ASSERT_LT(greenX, right);
  EXPECT_NEAR((redX + greenX) / 2, left + (right - left) * lost, 0.02f) << "the handle on the border";
  const uint8_t* red = pixel(redX, barY);
  const uint8_t* green = pixel(greenX, barY);
  EXPECT_GT(red[0], red[1] + 60) << "lost share";
  EXPECT_GT(green[1], green[0] + 60) << "health";
  for (const engine::UiImage* icon : {bar->myIcon.Get(), bar->opIcon.Get()}) {
    ASSERT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(icon->GetColor(), engine::Color::White()) << "the character's icon in its own colours";
    const engine::Vector3 at = icon->GetTransform()->Position();
    const uint8_t* drawn = shot.At(static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
    EXPECT_NE(drawn[0] + drawn[1] + drawn[2], 0) << icon->GetGameObject()->Name();
  }

  // The hit's judgement text: a word, three digits and the offset.
  const std::vector<std::string> shown = ShownJudgements();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].starts_with("PERFECT ")) << shown[0];
  std::string combo = std::to_string(game->combo);
  combo.insert(0, combo.size() < 3 ? 3 - combo.size() : 0, '0');
  EXPECT_EQ(shown[0].substr(8, 4), combo.substr(0, 3) + " ") << shown[0];
  EXPECT_TRUE(shown[0].ends_with("ms")) << shown[0];
  // Gold, dimmed by the fade that has begun.
  const auto golden = [](const uint8_t* p) { return p[0] > 110 && p[0] > p[1] && p[1] > p[2] + 30; };
  EXPECT_GT(count(0.2f, 0.8f, 0.55f, 0.65f, golden), 30) << "the PERFECT word";
  const auto light = [](const uint8_t* p) { return p[0] > 120 && p[1] > 120 && p[2] > 120; };
  EXPECT_GT(count(0.62f, 0.95f, 0.5f, 0.55f, light), 5) << "the offset beside the digits";
}

// What falls is drawn: a note head shows in its lane's colour where the lane camera puts the note.
TEST_F(GameSceneTest, FallingNotesAreDrawnInTheirLaneColours) {
  engine::Screen::SetResolution(270, 480);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const BoxBase* shown = nullptr;
  for (int frame = 0; frame < 900 && !shown; ++frame) {
    Step(1, kPlayFrame);
    for (const BoxBase* note : PlayerNotes(*game))
      if (!note->IsLongNote() && note->boxPosition.y > 0 && note->boxPosition.y < 3) shown = note;
  }
  ASSERT_NE(shown, nullptr) << "no note came down the lanes";
  const engine::Image frame = renderer.Capture();
  const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(shown->GetTransform()->Position());
  const uint8_t* pixel = frame.At(static_cast<int>(at.x), frame.height - 1 - static_cast<int>(at.y));
  // The skin's shading runs from light to dark: the head's middle is nearest its own lane's colour.
  EXPECT_EQ(NearestLaneColour(pixel), shown->lane);
}

// The stage's singers follow the play: the player's character takes the pressed lane's pose, the opponent
// sings its own notes, and both idle or dance on the beat.
TEST_F(GameSceneTest, TheStageCharactersSingTheNotesAndIdleOnTheBeat) {
  OpenHome();
  // Easy: its notes come a beat or more apart, so each press is judged before the next note arrives.
  LevelController::ins->gameDifficultMode = DifficultMode::easy;
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  Character* player = game->mapData->myPlayer.Get();
  Character* opponent = game->mapData->opPlayer.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(opponent, nullptr);
  EXPECT_FALSE(player->isSwapCharacter);
  EXPECT_FALSE(opponent->isSwapCharacter);
  ASSERT_NE(player->animator.Get(), nullptr);
  ASSERT_NE(player->animator->Controller(), nullptr) << "the sprite sheet's animator loads";
  const std::string atStart = player->animator->GetCurrentAnimatorStateInfo().name;
  ASSERT_TRUE(atStart == "Idle" || atStart.starts_with("dance")) << atStart;

  // The beat fits the idle sway to the song's tempo: the idle and the dance run at the character's idle
  // speed.
  bool swayTimed = false;
  for (int frame = 0; frame < 300 && !swayTimed; ++frame) {
    const engine::AnimatorStateInfo before = player->animator->GetCurrentAnimatorStateInfo();
    Step(1, kPlayFrame);
    const engine::AnimatorStateInfo after = player->animator->GetCurrentAnimatorStateInfo();
    const bool swaying =
        before.name == after.name && (after.IsName("Idle") || after.name.starts_with("dance"));
    if (player->IdleSpeed() == 1 || !swaying || after.normalizedTime <= before.normalizedTime) continue;
    EXPECT_NEAR((after.normalizedTime - before.normalizedTime) * after.length,
                kPlayFrame * player->IdleSpeed(), 1e-4);
    swayTimed = true;
  }
  EXPECT_TRUE(swayTimed);

  engine::InputState& input = engine::Input::State();
  int posesChecked = 0;
  std::set<std::string> opponentPoses, playerStates;
  bool playerIdled = false, opponentIdled = false;
  for (int frame = 0; frame < 900 && game->isPlaying() && posesChecked < 4; ++frame) {
    const int missesBefore = game->missCount;
    const bool missing = player->animator->GetCurrentAnimatorStateInfo().name.starts_with("Miss");
    BoxBase* pressed = PressNoteOnTheLine(*game);
    Step(1, kPlayFrame);
    if (pressed && pressed->isTouched) {
      Step(1, kPlayFrame);
      // A note let by before or meanwhile shows its miss pose instead.
      if (!missing && game->missCount == missesBefore) {
        EXPECT_EQ(player->animator->GetCurrentAnimatorStateInfo().name,
                  "Sing" + std::to_string(pressed->lane));
        ++posesChecked;
      }
      input.PushKeyUp(kLetterKeys[pressed->lane]);
    }
    if (opponent->curAnim.starts_with("Sing")) opponentPoses.insert(opponent->curAnim);
    playerIdled |= player->curAnim == "Idle" || player->curAnim.starts_with("dance");
    opponentIdled |= opponent->curAnim == "Idle" || opponent->curAnim.starts_with("dance");
  }
  EXPECT_EQ(posesChecked, 4);
  EXPECT_FALSE(opponentPoses.empty()) << "the opponent sings its notes";
  EXPECT_TRUE(playerIdled);
  EXPECT_TRUE(opponentIdled);
}

// A group of simultaneous notes: the character sings the main note and its shadow, one layer behind, the
// other, and the shadow vanishes once its animator is back at rest. Two of the player's coming notes are
// moved together into such a group before they spawn.
TEST_F(GameSceneTest, AGroupOfNotesIsSungByTheCharacterAndItsShadow) {
  OpenHome();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  LevelData* chart = game->musicController->levelData.Get();
  ASSERT_NE(chart, nullptr);
  const float soon = SongTime(*game) + 3;
  BoxBaseData* first = nullptr;
  BoxBaseData* second = nullptr;
  for (size_t i = 0; i + 1 < chart->boxes.size() && !first; ++i) {
    BoxBaseData& a = chart->boxes[i];
    BoxBaseData& b = chart->boxes[i + 1];
    // Between two beats, so the idle on the next beat does not fall in the frames looked at.
    const double beats = a.start_time * chart->bpm / 60.0, phase = beats - std::floor(beats);
    if (a.start_time > soon && a.mustHitSection && b.mustHitSection && a.length == 0 && b.length == 0 &&
        a.Lane() != b.Lane() && a.note_tag.empty() && b.note_tag.empty() && phase > 0.2 && phase < 0.6) {
      first = &a;
      second = &b;
    }
  }
  ASSERT_NE(first, nullptr);
  second->start_time = first->start_time;
  chart->SetupNoteMainOrSub();
  ASSERT_TRUE(first->isMainNote);
  ASSERT_FALSE(second->isMainNote);

  Character* player = game->mapData->myPlayer.Get();
  engine::InputState& input = engine::Input::State();
  SubCharacter* shadow = nullptr;
  bool pressed = false;
  // The notes before the group are played, so the player stands singing, not missing, when it comes.
  std::vector<int> down;
  for (int frame = 0; frame < 3000 && game->isPlaying() && !pressed; ++frame) {
    for (BoxBase* note : PlayerNotes(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->boxBaseData == first && !note->isTouched && above <= 0.2f && above >= -0.2f) pressed = true;
    }
    if (pressed) {
      for (int lane : down)
        if (lane != first->Lane() && lane != second->Lane()) input.PushKeyUp(kLetterKeys[lane]);
      input.PushKeyDown(kLetterKeys[first->Lane()]);
      input.PushKeyDown(kLetterKeys[second->Lane()]);
    } else {
      PressTheLanesOfNotesOnTheLine(*game, down);
    }
    Step(1, kPlayFrame);
  }
  ASSERT_TRUE(pressed);
  Step(1, kPlayFrame);
  input.PushKeyUp(kLetterKeys[first->Lane()]);
  input.PushKeyUp(kLetterKeys[second->Lane()]);
  const auto made = game->mapData->subCharactersHash.find(player->ObjectName());
  ASSERT_NE(made, game->mapData->subCharactersHash.end()) << "the shadow is made on the group's other note";
  shadow = made->second->GetComponent<SubCharacter>();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(player->animator->GetCurrentAnimatorStateInfo().name, "Sing" + std::to_string(first->Lane()));
  EXPECT_EQ(shadow->animator->GetCurrentAnimatorStateInfo().name, "Sing" + std::to_string(second->Lane()));
  EXPECT_EQ(game->mapData->CurrentMyPlayer(), player) << "the last singer is the character, not its shadow";
  EXPECT_EQ(shadow->GetSortingOrder(), player->GetSortingOrder() - 1);
  EXPECT_GT(shadow->GetAlpha(), 0);

  for (int frame = 0; frame < 60 && !shadow->animator->GetCurrentAnimatorStateInfo().IsName("Idle"); ++frame)
    Step(1, kPlayFrame);
  Step(1, kPlayFrame);
  EXPECT_TRUE(shadow->animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(shadow->GetAlpha(), 0) << "back at rest, the shadow vanishes";
}

// Played swapped, the player takes the opponent's part: the opponent's character sings the pressed lanes
// and the player's character the other side's notes. Each still stands on the side it is drawn for, so
// neither turns its poses.
TEST_F(GameSceneTest, PlayedSwappedTheOpponentSingsThePressedLanes) {
  OpenHome();
  LevelController::ins->isSwapCharacter = true;
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  Character* player = game->mapData->myPlayer.Get();
  Character* opponent = game->mapData->opPlayer.Get();
  EXPECT_FALSE(player->isSwapCharacter);
  EXPECT_FALSE(opponent->isSwapCharacter);

  engine::InputState& input = engine::Input::State();
  int posesChecked = 0;
  std::set<std::string> playerPoses;
  for (int frame = 0; frame < 1500 && game->isPlaying() && posesChecked < 4; ++frame) {
    BoxBase* pressed = PressNoteOnTheLine(*game);
    Step(1, kPlayFrame);
    if (pressed && pressed->isTouched) {
      Step(1, kPlayFrame);
      EXPECT_FALSE(pressed->boxBaseData->mustHitSection) << "the chart's opponent note";
      EXPECT_EQ(opponent->animator->GetCurrentAnimatorStateInfo().name,
                "Sing" + std::to_string(pressed->lane));
      input.PushKeyUp(kLetterKeys[pressed->lane]);
      ++posesChecked;
    }
    if (player->curAnim.starts_with("Sing")) playerPoses.insert(player->curAnim);
  }
  EXPECT_EQ(posesChecked, 4);
  EXPECT_FALSE(playerPoses.empty()) << "the player's character sings the other side's notes";
  LevelController::ins->isSwapCharacter = false;
}

// A character of the built-in stage as a selectable character "characters/<id>", with a health-bar colour
// of its own.
void RegisterStageCharacter(const std::string& id, const std::string& name, engine::Color barColour) {
  engine::Templates::Register("characters/" + id, [name, barColour] {
    const engine::GameObject* stage = engine::Templates::Load("maps/tutorial");
    const engine::Transform* found = stage ? stage->GetTransform()->Find(name) : nullptr;
    if (!found) return engine::GameObject::Create(name);
    engine::GameObject* copy = engine::Instantiate(found->GetGameObject());
    auto* character = copy->GetComponent<Character>();
    character->isCustomHealthBarColor = true;
    character->healthBarColor = barColour;
    return copy;
  });
}

class ChosenCharactersTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  ~ChosenCharactersTest() override {
    for (const char* key : {"InUseCharacter", "OP-InUseCharacter"}) engine::PlayerPrefs::DeleteKey(key);
    if (LevelController* level = LevelController::ins.Get()) level->isSwapCharacter = false;
  }
};

// From Home with a player and an opponent chosen in the stored selection: the stage's slots take the chosen
// characters' looks and health-bar colours, the pressed lanes' singer (the player's character, or the
// opponent's on a swapped song) takes each lane's pose, mirrored as its art faces the other side; the
// player's character shows a miss pose when a note goes by; the other side sings its notes, and both idle on
// the beat.
TEST_P(ChosenCharactersTest, TheChosenCharactersStandOnTheStageAndSingThePlay) {
  const bool swapped = GetParam();
  const engine::Color lumiColour{1, 0.4f, 0.7f, 1};
  const engine::Color miraColour{0.3f, 0.9f, 0.4f, 1};
  RegisterStageCharacter("lumi", "Lumi", lumiColour);
  RegisterStageCharacter("mira", "Mira", miraColour);
  engine::PlayerPrefs::SetString("InUseCharacter", "lumi");
  engine::PlayerPrefs::SetString("OP-InUseCharacter", "mira");
  OpenHome();
  LevelController::ins->isSwapCharacter = swapped;
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  Character* player = game->mapData->myPlayer.Get();
  Character* opponent = game->mapData->opPlayer.Get();
  ASSERT_TRUE(player && opponent);
  const auto icon = [](const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string("Sprites/Icons/") + name).Get();
  };
  EXPECT_EQ(player->icon.Get(), icon("Lumi"));
  EXPECT_EQ(opponent->icon.Get(), icon("Mira"));
  // Both chosen characters are drawn for the other side, so each mirrors its poses.
  EXPECT_TRUE(player->isSwapCharacter);
  EXPECT_TRUE(opponent->isSwapCharacter);
  ASSERT_NE(player->characterResource, nullptr);
  EXPECT_EQ(player->characterResource->Id(), "lumi");
  ASSERT_NE(opponent->characterResource, nullptr);
  EXPECT_EQ(opponent->characterResource->Id(), "mira");
  EXPECT_TRUE(player->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(opponent->GetGameObject()->ActiveSelf());
  EXPECT_EQ(game->healthBar->myHealthImage->GetColor(), lumiColour);
  EXPECT_EQ(game->healthBar->opHealthImage->GetColor(), miraColour);

  constexpr std::array<int, 4> kMirroredLane = {3, 1, 2, 0};
  Character* singer = swapped ? opponent : player;
  Character* other = swapped ? player : opponent;
  engine::InputState& input = engine::Input::State();
  int hits = 0;
  std::string missPose;
  bool otherSang = false, singerIdled = false, otherIdled = false;
  for (int frame = 0; frame < 2400 && game->isPlaying() && (hits < 4 || missPose.empty()); ++frame) {
    // Four notes are sung; after that the notes go by unpressed until one is missed.
    BoxBase* pressed = hits < 4 ? PressNoteOnTheLine(*game) : nullptr;
    StepFrame();
    if (pressed && pressed->isTouched) {
      // Read in the frame of the hit: a note that went by unpressed may show its miss pose in the next.
      EXPECT_EQ(singer->animator->GetCurrentAnimatorStateInfo().name,
                "Sing" + std::to_string(kMirroredLane[static_cast<size_t>(pressed->lane)]));
      StepFrame();
      ++hits;
      input.PushKeyUp(kLetterKeys[pressed->lane]);
    }
    // Misses always show on the player's slot: a swapped song turns facings, not slots.
    const std::string state = player->animator->GetCurrentAnimatorStateInfo().name;
    if (hits == 4 && state.starts_with("Miss")) missPose = state;
    otherSang |= other->curAnim.starts_with("Sing");
    singerIdled |= singer->curAnim == "Idle" || singer->curAnim.starts_with("dance");
    otherIdled |= other->curAnim == "Idle" || other->curAnim.starts_with("dance");
  }
  EXPECT_EQ(hits, 4);
  EXPECT_FALSE(missPose.empty()) << "a missed note shows the miss pose";
  EXPECT_TRUE(otherSang) << "the other side sings its notes";
  EXPECT_TRUE(singerIdled);
  EXPECT_TRUE(otherIdled);
  EXPECT_EQ(game->healthBar->myHealthImage->GetColor(), lumiColour) << "kept through the redraws";
}

INSTANTIATE_TEST_SUITE_P(PlainOrSwapped, ChosenCharactersTest, ::testing::Bool());

// A stage with a red sign hugging the top edge's middle and a blue prop in the bottom-left
// corner, both large enough that the screen's edge lies inside them.
void RegisterAnchoredTestStage() {
  engine::Templates::Register("test-stage-anchored", [] {
    engine::GameObject* stage = engine::GameObject::Create("AnchoredStage");
    stage->AddComponent<MapData>();
    const auto piece = [stage](const char* name, engine::Color color, engine::Vector3 size,
                               ScreenAnchor anchor, engine::Vector3 offset) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(stage->GetTransform(), false);
      auto* renderer = object->AddComponent<engine::SpriteRenderer>();
      renderer->SetSprite(PopupSprite(PopupShape::Panel));
      renderer->SetColor(color);
      const engine::Sprite* sprite = renderer->GetSprite();
      const float units = sprite->TextureRect().width / sprite->PixelsPerUnit();
      object->GetTransform()->SetLocalScale({size.x / units, size.y / units, 1});
      auto* anchored = object->AddComponent<WorldObjectPositionController>();
      anchored->anchor = anchor;
      anchored->offsetPosition = offset;
    };
    piece("Sign", {1, 0, 0, 1}, {2, 2, 1}, ScreenAnchor::TOP_CENTER, {0, 0.25f, 0});
    piece("Prop", {0, 0, 1, 1}, {4, 4, 1}, ScreenAnchor::BOTTOM_LEFT, {-1, -1, 0});
    return stage;
  });
}

// The songs of the test play on that stage while the returned holder lives.
engine::GameObject* PlaceAnchoredTestStage() {
  RegisterAnchoredTestStage();
  engine::GameObject* holder = engine::GameObject::Create("TestMap");
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<TestMap>()->mapData = engine::Templates::LoadComponent<MapData>("test-stage-anchored");
  return holder;
}

class ScreenshotTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Each lane's receptor is drawn on the tap line's pixel row: brighter than the row beside it, between two
// lanes' tracks.
void ExpectReceptorsOnTheTapLine(const engine::Image& shot, const GameController& game) {
  const auto at = [&shot](int x, int y) { return shot.At(x, shot.height - 1 - y); };  // from the lower left
  const float line = game.tTapArea->Position().y;
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    const float x = GameSceneLayout::kLaneX[static_cast<size_t>(lane)];
    const engine::Vector3 onLine = game.mainCamera->WorldToScreenPoint({x, line, 0});
    const engine::Vector3 beside = game.mainCamera->WorldToScreenPoint({x + 0.8f, line, 0});
    const uint8_t* receptor = at(static_cast<int>(onLine.x), static_cast<int>(onLine.y));
    const uint8_t* gap = at(static_cast<int>(beside.x), static_cast<int>(beside.y));
    int brighter = 0;
    for (int channel = 0; channel < 3; ++channel) brighter += receptor[channel] - gap[channel];
    EXPECT_GT(brighter, 60) << "the receptor stands on the line";
  }
}

// What the window shows once the song plays, whatever its shape: the sign at the top edge, the prop in its
// corner, and the tap area's receptors on the tap line's pixel row in their lanes' colours.
TEST_P(ScreenshotTest, TheStageAnchorsAndTheTapLineFitTheWindow) {
  const auto [width, height] = GetParam();
  engine::Screen::SetResolution(width, height);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  engine::GameObject* holder = PlaceAnchoredTestStage();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  ASSERT_EQ(game->mapData->GetGameObject()->Name(), "AnchoredStage");
  const engine::Image shot = renderer.Capture();
  const auto at = [&shot](int x, int y) { return shot.At(x, shot.height - 1 - y); };  // from the lower left

  const uint8_t* sign = at(shot.width / 2, shot.height - 1);
  EXPECT_GT(sign[0], 200);
  EXPECT_LT(sign[2], 60);
  const uint8_t* prop = at(1, 1);
  EXPECT_GT(prop[2], 200);
  EXPECT_LT(prop[0], 60);

  EXPECT_NEAR(game->tTapArea->Position().y, GameConfig::LINE_POS_Y * game->sizeChangeRatio, 1e-4);
  ExpectReceptorsOnTheTapLine(shot, *game);
  engine::Destroy(holder);
}

// At the low setting under a banner, the tap line stands above the banner's top edge: the receptors are
// drawn on the raised line's pixel row, above the rows the banner takes.
TEST_P(ScreenshotTest, AtTheLowSettingTheTapLineStandsAboveTheBanner) {
  const auto [width, height] = GetParam();
  engine::Screen::SetResolution(width, height);
  testing::ConfigOverride inGame(GameConfig::IS_SHOW_BANNER_IN_GAME, 1);
  engine::PlayerPrefs::SetInt("tap_area_position", 0);
  OpenHome();
  // A banner an earlier screen showed stays up into the song.
  AdsManager* ads = AdsManager::Instance();
  SettleFirstBanner();
  ads_->SetFill(true);
  ads->showBannerView(false);
  Step(2);
  ASSERT_TRUE(ads->IsBannerDisplayed());
  ads_->SetFill(false);  // no full-screen ad before the song
  engine::GameObject* holder = PlaceAnchoredTestStage();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  ASSERT_TRUE(ads->IsBannerDisplayed());
  Step(20, kPlayFrame);  // the tap areas have slid in
  const engine::Image shot = engine::testing::CaptureFrame(
      *world_, "tap_line_banner", std::to_string(width) + "x" + std::to_string(height));

  const float line = game->tTapArea->Position().y;
  EXPECT_GT(line, (GameConfig::LINE_POS_Y_LOW + 0.5f) * game->sizeChangeRatio) << "raised above the low line";
  EXPECT_NEAR(line, game->tapAreaPositionY * game->sizeChangeRatio, 1e-4);
  const float row = game->mainCamera->WorldToScreenPoint({0, line, 0}).y;
  EXPECT_GT(row, static_cast<float>(ads->GetBannerHeight())) << "above the banner's rows";
  ExpectReceptorsOnTheTapLine(shot, *game);
  engine::Destroy(holder);
  engine::PlayerPrefs::DeleteKey("tap_area_position");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenshotTest,
                         ::testing::Values(std::pair{135, 240}, std::pair{120, 260}, std::pair{180, 240}));

// Registers the song's built-in stage again from its week's document as `edit` changes it.
void RegisterEditedStage(const Song& song, const std::function<void(nlohmann::json&)>& edit) {
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / "maps" / (song.weekId + ".json"));
  ASSERT_TRUE(text);
  auto document = engine::ParseJson(text.Value());
  ASSERT_TRUE(document);
  nlohmann::json stage = document.Value();
  edit(stage);
  ASSERT_TRUE(engine::DataDocuments::RegisterTemplate("maps/" + song.id, stage.dump()));
}

// Takes the stage document's own event data out, so the scene's takes its place.
void EraseEventData(nlohmann::json& stage) {
  nlohmann::json& components = stage["components"];
  for (auto it = components.begin(); it != components.end();)
    it = (*it)["type"] == "DataEventHandler" ? components.erase(it) : it + 1;
}

void RegisterStageWithoutItsEvents(const Song& song) {
  RegisterEditedStage(song, EraseEventData);
}

// A stage whose event data carries a spawn item that removes every untagged opponent note, and a lyric
// item due at 2.0 s, filled in as the game scene comes up (before its components start), in place of the
// built-in stage's own.
class StageEventsTest : public GameSceneTest {
 protected:
  StageEventsTest() {
    loaded_ = engine::SceneManager::AddSceneLoaded([this](const std::string& name, engine::LoadSceneMode) {
      if (name != SceneController::SCENE_GAME) return;
      // The built-in stage, which comes while the song loads, brings none of its own.
      DataEventHandler* events = engine::FindObjectOfType<DataEventHandler>();
      ASSERT_NE(events, nullptr) << "the game scene carries the stage's event data";
      auto removeOpponents = std::make_shared<NoteEventItem>();
      removeOpponents->eventType = NoteEventType::GENERATE_NOTE;
      removeOpponents->noteID = EventHandler::ID_FOR_ALL_NOTE;
      removeOpponents->ignoreGenerateNote = true;
      removeOpponents->onTrigger.AddListener([this] { ++removed_; });
      auto lyric = std::make_shared<NoteEventItem>(-1, "Lyric-Hi", "Lyric", "", "Hi", "", true,
                                                   NoteEventType::DATA_MUSIC_TRIGGER, 2.0f, -1, -1);
      lyric->onTrigger.AddListener(
          [this] { lyricTimes_.push_back(GameController::THIS->musicController->GetCurrentTimePlay()); });
      events->listNoteEvents = {removeOpponents, lyric};
    });
  }
  ~StageEventsTest() override { engine::SceneManager::RemoveHandler(loaded_); }

  static bool AnyOpponentNoteInPlay(const GameController& game) {
    for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (const BoxBase* note = object->GetComponent<BoxBase>(); note && note->isOpponent) return true;
    return false;
  }

  int loaded_ = 0;
  int removed_ = 0;
  std::vector<float> lyricTimes_;
};

// From Home, the whole song played from the keyboard on that stage: no opponent note comes down, the
// spawn item ran once per removed note, and the lyric reached the gameplay controller once, in the frame
// the song passed 2.0 s.
TEST_F(StageEventsTest, AStageItemRemovesTheOpponentsNotesAndATimedItemFiresOnTime) {
  OpenHome();
  RegisterStageWithoutItsEvents(*LevelController::ins->listSong.front());
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  int untaggedOpponentNotes = 0;
  for (const BoxBaseData& record : game->musicController->levelData->boxes)
    untaggedOpponentNotes += !record.isSkip && !record.mustHitSection && record.note_tag.empty();
  ASSERT_GT(untaggedOpponentNotes, 0) << "the song's opponent has notes to remove";

  const engine::Ref<GameController> running(game);
  std::vector<int> down;
  std::vector<float> frameTimes{SongTime(*game)};
  bool opponentShown = false;
  for (int frame = 0; frame < 6000 && running && running->isPlaying(); ++frame) {
    PressTheLanesOfNotesOnTheLine(*game, down);
    Step(1, kPlayFrame);
    opponentShown |= AnyOpponentNoteInPlay(*game);
    if (running) frameTimes.push_back(SongTime(*game));
  }
  ASSERT_TRUE(running);
  EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";
  EXPECT_FALSE(opponentShown);
  EXPECT_EQ(removed_, untaggedOpponentNotes);
  EXPECT_GT(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 0)
      << "the player played";
  ASSERT_EQ(lyricTimes_.size(), 1u);
  const auto passed = std::find_if(frameTimes.begin(), frameTimes.end(), [](float t) { return t >= 2.0f; });
  ASSERT_NE(passed, frameTimes.end());
  EXPECT_FLOAT_EQ(lyricTimes_[0], *passed) << "the first frame at or past 2.0 s";
  EXPECT_LT(*(passed - 1), 2.0f);
}

// The same stage drawn offscreen: the player's notes come down their lanes in their colours and no
// opponent note is in play.
TEST_F(StageEventsTest, OnAStageThatRemovesTheOpponentsNotesOnlyThePlayersAreDrawn) {
  engine::Screen::SetResolution(270, 480);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  RegisterStageWithoutItsEvents(*LevelController::ins->listSong.front());
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  std::vector<const BoxBase*> shown;
  for (int frame = 0; frame < 900 && shown.size() < 2; ++frame) {
    Step(1, kPlayFrame);
    ASSERT_FALSE(AnyOpponentNoteInPlay(*game));
    shown.clear();
    for (const BoxBase* note : PlayerNotes(*game))
      if (!note->IsLongNote() && note->boxPosition.y > 0 && note->boxPosition.y < 3) shown.push_back(note);
  }
  ASSERT_FALSE(shown.empty()) << "no player note came down the lanes";
  EXPECT_GT(removed_, 0);
  const engine::Image frame = renderer.Capture();
  if (auto png = engine::EncodePng(frame)) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "stage_without_opponent_notes.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
  for (const BoxBase* note : shown) {
    const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(note->GetTransform()->Position());
    const uint8_t* pixel = frame.At(static_cast<int>(at.x), frame.height - 1 - static_cast<int>(at.y));
    // The head's colour: its skin picture's centre, tinted by the lane's colour when the note has tints.
    const engine::Sprite* head = note->iconSpriteList.at(static_cast<size_t>(note->lane)).Get();
    ASSERT_NE(head, nullptr);
    const engine::Rect& rect = head->TextureRect();
    engine::Color expected = head->GetTexture()->GetPixel(static_cast<int>(rect.x + rect.width / 2),
                                                          static_cast<int>(rect.y + rect.height / 2));
    if (!note->customColors.empty()) {
      const engine::Color tint =
          note->customColors[static_cast<size_t>(note->lane) % note->customColors.size()];
      expected = {expected.r * tint.r, expected.g * tint.g, expected.b * tint.b, expected.a};
    }
    EXPECT_NEAR(pixel[0], expected.r * 255, 12) << note->lane;
    EXPECT_NEAR(pixel[1], expected.g * 255, 12) << note->lane;
    EXPECT_NEAR(pixel[2], expected.b * 255, 12) << note->lane;
  }
}

// The first song's built-in stage with a start and an end cut-scene (animators of 3 s and 1 s, both
// skippable), and stage items timing a camera zoom at 2 s, a screen shake at 4 s and a lyric at 6 s.
class StageSequencesTest : public GameSceneTest {
 protected:
  StageSequencesTest() {
    loaded_ = engine::SceneManager::AddSceneLoaded([this](const std::string& name, engine::LoadSceneMode) {
      if (name != SceneController::SCENE_GAME) return;
      DataEventHandler* events = engine::FindObjectOfType<DataEventHandler>();
      ASSERT_NE(events, nullptr);
      const auto timed = [](const char* event, const char* value1, const char* value2, float time) {
        return std::make_shared<NoteEventItem>(-1, event, event, value1, value2, "", true,
                                               NoteEventType::DATA_MUSIC_TRIGGER, time, -1, -1);
      };
      events->listNoteEvents = {timed("Set Cam Zoom", "2", "0.01", 2),
                                timed("Screen Shake", "0.5,0.05", "", 4),
                                timed("Lyric", "", "Sing along", 6)};
    });
  }
  ~StageSequencesTest() override { engine::SceneManager::RemoveHandler(loaded_); }

  // Registers the stage document of the song's week again, with the two cut-scenes added.
  void AddCutScenesToTheStageOf(const Song& song) {
    const auto cutScene = [this](const std::string& name, float seconds) {
      auto controller = std::make_unique<engine::AnimatorController>();
      engine::SpriteClip clip;
      clip.name = name;
      clip.length = seconds;
      controller->states.push_back({name, clip, 1, {}, ""});
      RegisterResource("Tests/" + name, std::move(controller));
      return nlohmann::json{
          {"name", name},
          {"id", name},
          {"active", false},
          {"components",
           {{{"type", "Animator"}, {"fields", {{"controller", {{"asset", "Tests/" + name}}}}}},
            {{"type", "InGameAnimationControl"}, {"fields", {{"canIgnore", true}}}}}}};
    };
    RegisterEditedStage(song, [&](nlohmann::json& stage) {
      EraseEventData(stage);
      stage["children"].push_back(cutScene("StartCutScene", 3));
      stage["children"].push_back(cutScene("EndCutScene", 1));
      nlohmann::json& map = stage["components"][0]["fields"];
      map["listStartAnimation"] = {{{"id", "StartCutScene"}}};
      map["listEndAnimation"] = {{{"id", "EndCutScene"}}};
    });
  }

  int loaded_ = 0;
  testing::ConfigOverride<int> sequencesInFreePlay_{GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY, 1};
};

// From Home, a keyboard play of the first song on that stage: the start cut-scene plays with the skip
// button up and the song waits; the skip passes it and the song starts. The zoom, the shake and the lyric
// come at their song times, and after the last note the end cut-scene plays before the result scene.
TEST_F(StageSequencesTest, TheStartCutSceneIsSkippedTheItemsComeOnTimeAndTheEndCutScenePlaysBeforeTheResult) {
  OpenHome();
  AddCutScenesToTheStageOf(*LevelController::ins->listSong.front());
  PlayFirstFreePlaySong();
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  for (int i = 0; i < 120 && running && !engine::GameObject::Find("StartCutScene"); ++i) StepFrame();
  ASSERT_TRUE(running);
  engine::GameObject* start = engine::GameObject::Find("StartCutScene");
  ASSERT_NE(start, nullptr) << "the start cut-scene plays";
  engine::GameObject* skip = game->gameUI->gButtonSkip.Get();
  ASSERT_TRUE(skip && skip->ActiveInHierarchy());
  StepFrame();
  EXPECT_FALSE(game->isGameStarted) << "the song waits for the cut-scene";

  skip->GetComponent<engine::Button>()->onClick.Invoke();
  StepFrame();
  EXPECT_TRUE(game->isStartAnimationDone) << "the skip ends the 3 s cut-scene at once";
  for (int i = 0; i < 400 && running && !(running->isPlaying() && SongTime(*running) > 0); ++i) StepFrame();
  ASSERT_TRUE(running && game->isPlaying()) << "the skipped cut-scene let the song start";
  EXPECT_FALSE(skip->ActiveInHierarchy());
  EXPECT_FALSE(engine::GameObject::Find("StartCutScene")) << "the start cut-scene is gone";

  const engine::Transform* stage = game->mapData->GetTransform();
  const engine::Vector3 stageRest = stage->LocalPosition();
  const engine::UiText* lyric = game->mapData->GetGameObject()->GetComponentInChildren<engine::UiText>(true);
  ASSERT_NE(lyric, nullptr) << "the built-in stage has a lyric line";
  const float restSize = game->mapCamera->OrthographicSize();
  float zoomedAt = -1, shakenAt = -1, lyricAt = -1, endSceneAt = -1;
  std::vector<int> down;
  for (int frame = 0; frame < 6000 && running && endSceneAt < 0; ++frame) {
    PressTheLanesOfNotesOnTheLine(*game, down);
    StepFrame();
    if (!running) break;
    const float now = SongTime(*game);
    if (zoomedAt < 0 && game->mapCamera->OrthographicSize() < restSize * 0.6f) zoomedAt = now;
    if (shakenAt < 0 && engine::Vector3::Distance(stage->LocalPosition(), stageRest) > 1e-4f) shakenAt = now;
    if (lyricAt < 0 && lyric->Text().find("Sing") != std::string::npos) lyricAt = now;
    if (const engine::GameObject* end = engine::GameObject::Find("EndCutScene"); end && end->ActiveSelf()) {
      endSceneAt = now;
      EXPECT_EQ(Active(), SceneController::SCENE_GAME) << "the end cut-scene plays before the result";
      EXPECT_EQ(game->gameState, GameController::GameState::PRE_GAME_OVER) << "after the last note";
    }
  }
  EXPECT_NEAR(zoomedAt, 2, 0.1f);
  EXPECT_NEAR(shakenAt, 4, 0.1f);
  EXPECT_NEAR(lyricAt, 6, 0.2f);
  EXPECT_GT(endSceneAt, 6);
  EXPECT_GT(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 0);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 240), 0) << "the result scene follows";
}

// From Home, the first song on a stage whose video object plays a page of the video site, video only: no
// stream is to be had, so after the load wait the loading-error object shows and the song starts on its
// own audio, with the video player as its music player.
TEST_F(GameSceneTest, AStageVideoAtARemotePageStartsTheSongAfterTheWaitWithItsLoadingErrorShown) {
  OpenHome();
  RegisterEditedStage(*LevelController::ins->listSong.front(), [](nlohmann::json& stage) {
    stage["children"].push_back(
        {{"name", "StageVideo"},
         {"components",
          {{{"type", "VideoSiteStream"}, {"fields", {{"pageUrl", "https://video.example/watch?v=tapline"}}}},
           {{"type", "VideoPlayer"}, {"id", "StageVideoPlayer"}, {"fields", {{"playOnAwake", false}}}},
           {{"type", "YoutubeVideoPlayer"}, {"fields", {{"gLoadingError", {{"id", "LoadingError"}}}}}}}},
         {"children", {{{"name", "LoadingError"}, {"id", "LoadingError"}, {"active", false}}}}});
    nlohmann::json& map = stage["components"][0]["fields"];
    map["videoPlayer"] = {{"id", "StageVideoPlayer"}};
    map["isYoutubeVideoOnly"] = true;
  });
  PlayFirstFreePlaySong();
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  int frames = 0;
  for (; frames < 600 && running && !(running->isPlaying() && SongTime(*running) > 0); ++frames) StepFrame();
  ASSERT_TRUE(running && game->isPlaying());
  const auto* player = dynamic_cast<const YoutubeVideoPlayer*>(game->musicController->musicPlayer.Get());
  ASSERT_NE(player, nullptr) << "the stage video is the song's player";
  EXPECT_GE(frames * kPlayFrame, GameConfig::TIME_WAIT_YOUTUBE_LOAD - 0.5) << "the song waited for the video";
  EXPECT_TRUE(player->gLoadingError && player->gLoadingError->ActiveSelf());
  EXPECT_FALSE(player->isYoutubeLoadError);
  const float started = SongTime(*game);
  for (int i = 0; i < 30; ++i) StepFrame();
  EXPECT_NEAR(SongTime(*game) - started, 1, 0.1f) << "the song's own audio keeps the time";
}

}  // namespace
}  // namespace tapline
