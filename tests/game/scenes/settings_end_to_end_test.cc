// From Home the player sets the volume, the tap line, the language and the opponent's notes on the settings
// panel; after a restart of the game the panel shows the same values and a keyboard play follows them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/ui/button.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class SettingsEndToEndTest : public testing::SceneSwitchTest {
 protected:
  SettingsEndToEndTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(135, 240);
    StartRun();
  }
  ~SettingsEndToEndTest() override {
    engine::Input::Reset();
    world_.reset();
    PlayerPrefs::Use(nullptr);
    SettingController::CurrentVolume = 1;
  }

  // A run of the game: the preferences of the folder's file, as a new process opens them.
  void StartRun() {
    auto store = engine::SqlitePreferenceStore::Open(folder_.Path());
    ASSERT_TRUE(store) << store.ErrorMessage();
    PlayerPrefs::Use(std::move(store).Value());
  }
  // Ends the run (its last frame committed, the file closed) and starts the game again: a new world, the
  // settings' in-memory volume at its start value.
  void Restart() {
    Step();
    world_.reset();
    PlayerPrefs::Use(nullptr);
    SettingController::CurrentVolume = 1;
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    StartRun();
  }

  SettingController* OpenSettings() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnSettings"));
    Step(2);
    return engine::FindObjectOfType<SettingController>();
  }
  // Scrolls the control into view and taps it.
  void Press(SettingController* settings, const std::string& path, int times = 1) {
    engine::Transform* control = settings->GetTransform()->Find("Scroll/Content/" + path);
    ASSERT_NE(control, nullptr) << path;
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *control->GetGameObject(),
                                                *settings->GetTransform()->Find("Scroll")->GetGameObject()));
    for (int i = 0; i < times; ++i) ASSERT_TRUE(engine::testing::Tap(*world_, control->GetGameObject()));
  }

  engine::testing::TempFolder folder_;
};

TEST_F(SettingsEndToEndTest, TheChosenSettingsSurviveARestartAndShapeTheNextPlay) {
  SettingController* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  Press(settings, "RowVolume/BtnDecrease", 7);
  Press(settings, "RowOnAddTapAreaPosition/BtnNext");
  Press(settings, "RowOnNextLanguageIndex/BtnNext", 2);
  Press(settings, "RowOnDisPlayOpNoteClick/CheckBox");
  ASSERT_TRUE(engine::testing::Tap(*world_, *settings->GetGameObject(), "BtnClose"));
  EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());

  Restart();
  settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(SettingController::CurrentVolume, 0.3f) << "Home applied the stored level";
  int iconsShown = 0;
  for (const auto& icon : settings->volumeIcons) iconsShown += icon->ActiveSelf();
  EXPECT_EQ(iconsShown, 3);
  EXPECT_EQ(settings->txtTapAreaPositionSetting->Text(), "HAUT");
  EXPECT_EQ(settings->txtLanguageSetting->Text(), "Français");
  EXPECT_FALSE(settings->settingOpponentNote->isEnable);
  settings->GetGameObject()->SetActive(false);

  PlayFirstFreePlaySong();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 400 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
    Step(1, kPlayFrame);
  ASSERT_TRUE(game->isPlaying());
  EXPECT_FLOAT_EQ(game->tapAreaPositionY, GameConfig::LINE_POS_Y_HIGH);
  EXPECT_FLOAT_EQ(game->musicController->musicPlayer->instrumentalSource->Volume(), 0.3f);

  // Twenty seconds from the keyboard (the player's first notes come after the opponent's): each player
  // note near the line gets its lane key. The opponent's notes are spawned hidden.
  engine::InputState& input = engine::Input::State();
  const float line = game->perfectArea->Position().y;
  int opponentNotes = 0, opponentNotesShown = 0;
  std::set<const BoxBase*> pressed;
  for (int frame = 0; frame < 600; ++frame) {
    for (engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
    for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList()) {
        const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
        if (!note) continue;
        opponentNotes += note->isOpponent;
        opponentNotesShown += note->isOpponent && note->isShowNote;
        const float away = note->GetTransform()->Position().y - line;
        if (!note->isOpponent && !note->isTouched && away < 0.25f && away > -0.25f &&
            pressed.insert(note).second)
          input.PushKeyDown(kLaneKeys[note->lane]);
      }
    Step(1, kPlayFrame);
  }
  EXPECT_GT(opponentNotes, 0) << "the opponent played";
  EXPECT_EQ(opponentNotesShown, 0);
  EXPECT_GT(pressed.size(), 0u) << "player notes came down to the line";
  EXPECT_GT(game->score, 0) << "the keyboard hit them";
}

// The pause panel's gear opens the panel over the frozen song; its song-zoom row belongs to that song.
TEST_F(SettingsEndToEndTest, ThePausePanelOpensTheSettingsOfTheRunningSong) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  PlayFirstFreePlaySong();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  for (int i = 0; i < 400 && !game->isPlaying(); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPause", kPlayFrame));
  Step();
  engine::GameObject* gear =
      engine::GameObject::Find("PausePanel")->GetTransform()->Find("BtnSettings")->GetGameObject();
  ASSERT_TRUE(engine::testing::Tap(*world_, gear, kPlayFrame));
  Step();
  auto* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->GetGameObject()->ActiveInHierarchy());
  engine::UiText* zoom = settings->txtCurrentMapZoomSetting.Get();
  EXPECT_TRUE(zoom->GetTransform()->Parent()->GetGameObject()->ActiveSelf()) << "the song's zoom row shows";
  Press(settings, "RowOnNextCurrentMapZoom/BtnNext");
  EXPECT_EQ(zoom->Text(), "1.1");
  EXPECT_FLOAT_EQ(SettingController::GetMapZoomSetting(game->songID), 1.1f);
  EXPECT_FLOAT_EQ(SettingController::CommonMapZoom(), 1) << "the other songs keep theirs";
}

}  // namespace
}  // namespace tapline
