#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"
#include "game/core/scene_controller.h"
#include "game/devtools/test_map.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/text_score_bonus_effect.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/world_object_position_controller.h"
#include "game/net/remote_config.h"
#include "game/stage/built_in_stage_music.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLetterKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                       engine::KeyCode::K};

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
    engine::GameObject::Find("BtnFreePlay")->GetComponent<engine::Button>()->onClick.Invoke();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0; i < 400 && game && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
    return game;
  }
  static float SongTime(GameController& game) { return game.musicController->GetCurrentTimePlay(); }
  void StepFrame() { Step(1, kPlayFrame); }

  // The player's notes now in play.
  static std::vector<BoxBase*> PlayerNotes(const GameController& game) {
    std::vector<BoxBase*> notes;
    for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (BoxBase* note = object->GetComponent<BoxBase>(); note && !note->isOpponent)
            notes.push_back(note);
    return notes;
  }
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
  const float due = GameConfig::DELAY_TIME_PLAY_MUSIC + GameConfig::DELAY_TIME_CUSTOM_DEFAULT;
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
    for (BoxBase* note : GameSceneTest::PlayerNotes(game)) {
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

  // The hit's judgement word and combo show, then go once the play is over.
  auto shownTexts = [] {
    std::vector<std::string> shown;
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (word->ActiveSelf()) shown.push_back(word->Name() + " " + effect->mainText->Text());
    return shown;
  };
  const std::vector<std::string> shown = shownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], game->perfectCount > 0 ? "PERFECT x1" : "GOOD x1");
  Step(static_cast<int>(TextScoreBonusEffect::kPlaySeconds / kPlayFrame) + 2, kPlayFrame);
  EXPECT_TRUE(shownTexts().empty());
}

// The HUD is drawn: the countdown's ready word on its panel in the screen's middle, and the health bar
// at half, the opponent's colour over the lost left half and the player's over the rest.
TEST_F(GameSceneTest, TheCountdownAndTheHealthBarAreDrawn) {
  engine::Screen::SetResolution(180, 320);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  engine::GameObject::Find("BtnFreePlay")->GetComponent<engine::Button>()->onClick.Invoke();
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
  const engine::Color panel = ready->GetComponent<engine::UiImage>()->GetColor();
  const uint8_t* word = pixel(0.22f, 0.5f);  // on the panel, left of the text
  EXPECT_NEAR(word[0], panel.r * 255, 40);
  EXPECT_NEAR(word[1], panel.g * 255, 40);
  EXPECT_NEAR(word[2], panel.b * 255, 40);
  const uint8_t* lost = pixel(0.2f, 0.9375f);
  const uint8_t* left = pixel(0.8f, 0.9375f);
  EXPECT_GT(lost[0], lost[1]) << "the lost share in the opponent's red";
  EXPECT_GT(left[1], left[0]) << "the health in the player's green";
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
  const engine::Color expected = shown->customColors[static_cast<size_t>(shown->lane)];
  EXPECT_NEAR(pixel[0], expected.r * 255, 12);
  EXPECT_NEAR(pixel[1], expected.g * 255, 12);
  EXPECT_NEAR(pixel[2], expected.b * 255, 12);
}

// The stage's singers follow the play: the player's character takes the pressed lane's pose, the opponent
// sings its own notes, and both idle on the beat.
TEST_F(GameSceneTest, TheStageCharactersSingTheNotesAndIdleOnTheBeat) {
  OpenHome();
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
  ASSERT_TRUE(player->animator->GetCurrentAnimatorStateInfo().IsName("Idle"))
      << player->animator->GetCurrentAnimatorStateInfo().name;

  engine::InputState& input = engine::Input::State();
  int posesChecked = 0;
  std::set<std::string> opponentPoses, playerStates;
  bool playerIdled = false, opponentIdled = false;
  for (int frame = 0; frame < 900 && game->isPlaying() && posesChecked < 4; ++frame) {
    BoxBase* pressed = nullptr;
    for (BoxBase* note : PlayerNotes(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (note->isTouched || note->IsLongNote() || above > 0.2f || above < -0.2f) continue;
      input.PushKeyDown(kLetterKeys[note->lane]);
      pressed = note;
      break;
    }
    Step(1, kPlayFrame);
    if (pressed && pressed->isTouched) {
      Step(1, kPlayFrame);
      EXPECT_EQ(player->animator->GetCurrentAnimatorStateInfo().name, "Sing" + std::to_string(pressed->lane));
      input.PushKeyUp(kLetterKeys[pressed->lane]);
      ++posesChecked;
    }
    if (opponent->curAnim.starts_with("Sing")) opponentPoses.insert(opponent->curAnim);
    playerIdled |= player->curAnim == "Idle";
    opponentIdled |= opponent->curAnim == "Idle";
  }
  EXPECT_EQ(posesChecked, 4);
  EXPECT_FALSE(opponentPoses.empty()) << "the opponent sings its notes";
  EXPECT_TRUE(playerIdled);
  EXPECT_TRUE(opponentIdled);
}

// A stage with the song's music, a red sign hugging the top edge's middle and a blue prop in the bottom-left
// corner, both large enough that the screen's edge lies inside them.
void RegisterAnchoredTestStage(const std::string& songId) {
  engine::Templates::Register("test-stage-anchored", [songId] {
    engine::GameObject* stage = engine::GameObject::Create("AnchoredStage");
    stage->AddComponent<MapData>();
    stage->AddComponent<BuiltInStageMusic>()->trackId = songId;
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

class ScreenshotTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// What the window shows once the song plays, whatever its shape: the sign at the top edge, the prop in its
// corner, and the tap area's receptors on the tap line's pixel row in their lanes' colours.
TEST_P(ScreenshotTest, TheStageAnchorsAndTheTapLineFitTheWindow) {
  const auto [width, height] = GetParam();
  engine::Screen::SetResolution(width, height);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  OpenHome();
  RegisterAnchoredTestStage(LevelController::ins->listSong.front()->id);
  engine::GameObject* holder = engine::GameObject::Create("TestMap");
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<TestMap>()->mapData = engine::Templates::LoadComponent<MapData>("test-stage-anchored");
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

  const float line = game->tTapArea->Position().y;
  EXPECT_NEAR(line, GameConfig::LINE_POS_Y * game->sizeChangeRatio, 1e-4);
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    const float x = GameSceneLayout::kLaneX[static_cast<size_t>(lane)];
    const engine::Vector3 onLine = game->mainCamera->WorldToScreenPoint({x, line, 0});
    // Beside the receptor on the same row, between two lanes' tracks.
    const engine::Vector3 beside = game->mainCamera->WorldToScreenPoint({x + 0.8f, line, 0});
    const uint8_t* receptor = at(static_cast<int>(onLine.x), static_cast<int>(onLine.y));
    const uint8_t* gap = at(static_cast<int>(beside.x), static_cast<int>(beside.y));
    int brighter = 0;
    for (int channel = 0; channel < 3; ++channel) brighter += receptor[channel] - gap[channel];
    EXPECT_GT(brighter, 60) << "the receptor stands on the line";
  }
  engine::Destroy(holder);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenshotTest,
                         ::testing::Values(std::pair{135, 240}, std::pair{120, 260}, std::pair{180, 240}));

}  // namespace
}  // namespace tapline
