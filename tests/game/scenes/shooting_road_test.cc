// The shooting mode as a player reaches it: the mode select's Shooter button, a built-in song of its list,
// the song played by dragging the sight onto each note's lane with the button held, and its result.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/modes/shooting/sight_player.h"
#include "tests/game/scenes/shooting_menu_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class ShootingRoadTest : public ShootingMenuTest {
 protected:
  void PlaysASongWithTheSightToTheResult();
  // The list's first unlocked song tapped into the shooting scene, playing; null when it does not start.
  ShottingGameController* PlayFirstSong(const FreePlayController& list);
  // With `byScript_`, the menu clicks, the held button and every step of the sight's drag come through an
  // input script, as a recorded run replays them.
  bool byScript_ = false;
};

TEST_F(ShootingRoadTest, AShooterSongPlayedWithTheSightHitsEveryNoteAndReachesTheResult) {
  PlaysASongWithTheSightToTheResult();
}

TEST_F(ShootingRoadTest, AnInputScriptFromHomePlaysTheSameSongWithTheSightToTheResult) {
  byScript_ = true;
  PlaysASongWithTheSightToTheResult();
}

// The joystick low on the left steers the gun across the lanes while a finger pushes it, a full step a frame
// whatever the push, up to the end of its reach, and leaves the gun where the finger lifts; a push on it is
// no aim, so the sight keeps its place on the gun.
TEST_F(ShootingRoadTest, TheJoystickSteersTheGunSidewaysAndThePushIsNoAim) {
  const FreePlayController* list = TapIntoShooterList();
  ASSERT_NE(list, nullptr);
  ShottingGameController* game = PlayFirstSong(*list);
  ASSERT_NE(game, nullptr);
  engine::GameObject* pad = engine::GameObject::Find("Joystick");
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(Reachable(pad)) << "the pad shows and takes a finger";
  const engine::Transform* guns = game->gunContainerTrans.Get();
  const engine::Transform* sight = game->gun->gunSightTrans.Get();
  const float sightX = sight->LocalPosition().x;
  EXPECT_FLOAT_EQ(guns->Position().x, 0) << "the gun starts in the middle";
  const engine::Rect rect = engine::testing::WholeScreenRect(*pad);
  const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};

  engine::testing::Drag(*world_, centre, centre + engine::Vector2{rect.width * 0.4f, 0}, 10);
  engine::testing::CaptureFrame(*world_, "shooting", "joystick_9x16");
  const float pushed = guns->Position().x;
  EXPECT_NEAR(pushed, 13 * 0.06f, 0.07f) << "a step a frame while the pad is pushed";
  EXPECT_FLOAT_EQ(guns->Position().y, 0);
  EXPECT_FLOAT_EQ(sight->LocalPosition().x, sightX) << "the push did not aim the sight";
  Step(20);
  EXPECT_FLOAT_EQ(guns->Position().x, pushed) << "the gun stays where the finger lifted";
  const auto* knob = engine::RectTransform::Of(*pad->GetTransform()->Find("Knob")->GetGameObject());
  EXPECT_EQ(knob->AnchoredPosition(), (engine::Vector2{0, 0})) << "the knob is back in the middle";

  // A slight push to the left and a little down steers as far a frame, and stops at the left end.
  engine::testing::Drag(*world_, centre, centre - engine::Vector2{rect.width * 0.05f, rect.height * 0.02f},
                        60);
  EXPECT_FLOAT_EQ(guns->Position().x, -1.2f);
  EXPECT_FLOAT_EQ(guns->Position().y, 0);
  EXPECT_TRUE(game->isPlaying());
}

// The weapon list from the shooting list's gun chooser, by its Weapons button: the first weapon in use from
// the start, a locked one unlocked by a watched ad and put in use, a coin-priced one asking for coins the
// player lacks; both facts stored.
TEST_F(ShootingRoadTest, TheWeaponListUnlocksByAnAdAndAsksForCoins) {
  const FreePlayController* list = TapIntoShooterList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Tap("BtnGuns"));
  Step();
  engine::testing::CaptureFrame(*world_, "shooting", "guns_9x16");
  ASSERT_TRUE(Tap("BtnWeapons"));
  Step(2);
  auto* panel = engine::FindObjectOfType<WeaponSelect>();
  ASSERT_TRUE(panel && panel->GetGameObject()->ActiveInHierarchy()) << "the weapon list opens";
  const auto cell = [&](const std::string& id) {
    return panel->tParentIcon->Find("Cell" + id)->GetGameObject()->GetComponent<WeaponSelectCell>();
  };
  EXPECT_TRUE(cell("Spark-Blaster")->isInUse);
  EXPECT_TRUE(cell("Spark-Blaster")->gInUse->ActiveInHierarchy());
  EXPECT_TRUE(cell("Comet-Rifle")->gLock->ActiveInHierarchy());
  EXPECT_EQ(panel->tName->Text(), "Spark Blaster");
  for (const std::string& problem : engine::testing::LabelProblems(*panel->GetGameObject()))
    ADD_FAILURE() << problem;
  engine::testing::CaptureFrame(*world_, "shooting", "weapons_9x16");

  ASSERT_TRUE(Tap(cell("Comet-Rifle")->GetGameObject()));
  EXPECT_EQ(panel->tName->Text(), "Comet Rifle");
  EXPECT_EQ(panel->tWeaponShow->ChildCount(), 1) << "the preview shows the selected weapon alone";
  ASSERT_TRUE(Reachable(panel->gButtonUnlockAds.Get()));
  EXPECT_FALSE(panel->gButtonUse->ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(Tap(panel->gButtonUnlockAds.Get()));
  Step(2);
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  ASSERT_TRUE(
      StepUntil([&] { return static_cast<bool>(Reachable(cell("Nova-Cannon")->GetGameObject())); }, 3))
      << "the ad's overlay goes";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockWeaponComet-Rifle", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseWeapon", ""), "Comet-Rifle");
  EXPECT_TRUE(cell("Comet-Rifle")->gInUse->ActiveInHierarchy());
  EXPECT_FALSE(cell("Comet-Rifle")->gLock->ActiveInHierarchy());
  EXPECT_FALSE(cell("Spark-Blaster")->gInUse->ActiveInHierarchy());

  ASSERT_TRUE(Tap(cell("Nova-Cannon")->GetGameObject()));
  ASSERT_TRUE(Reachable(panel->gButtonUnlockCoin.Get()));
  EXPECT_EQ(panel->tCoinNumber->Text(), "300");
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_LT(coins, 300) << "a fresh player cannot pay";
  ASSERT_TRUE(Tap(panel->gButtonUnlockCoin.Get()));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockWeaponNova-Cannon", 0), 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, *panel->GetGameObject(), "Box/BtnClose"));
  EXPECT_FALSE(panel->GetGameObject()->ActiveInHierarchy());
}

ShottingGameController* ShootingRoadTest::PlayFirstSong(const FreePlayController& list) {
  for (engine::ListCell* cell : list.listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell); song->isUnlocked && song->song) {
      EXPECT_TRUE(engine::testing::Tap(*world_, *song->GetGameObject(), "UnlockGroup/BtnPlay"));
      if (StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240) <= 0) return nullptr;
      auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.Get());
      if (!game || !StepUntil([&] { return game->isPlaying(); }, 30)) return nullptr;
      return game;
    }
  ADD_FAILURE() << "an unlocked song in the shooting list";
  return nullptr;
}

void ShootingRoadTest::PlaysASongWithTheSightToTheResult() {
  const FreePlayController* list = TapIntoShooterList(byScript_);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayShottingGame);
  SongUI* row = nullptr;
  for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell); song->isUnlocked && song->song) {
      row = song;
      break;
    }
  ASSERT_NE(row, nullptr) << "an unlocked song in the shooting list";
  const std::string songId = row->songID;
  if (byScript_) {
    engine::Transform* play = row->GetGameObject()->GetTransform()->Find("UnlockGroup/BtnPlay");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(ScriptClick(play->GetGameObject()));
  } else {
    ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  }
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240), 0);

  auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr) << "the shooting scene plays with the shooting controller";
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 30));
  EXPECT_EQ(game->songID, songId);
  ASSERT_NE(game->gun.Get(), nullptr);
  EXPECT_EQ(game->gun->gunID, GameConfig::DEFAULT_GUN_ID);
  EXPECT_TRUE(game->gun->GetGameObject()->ActiveInHierarchy());

  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(false);
  SightPlayer player(
      *game, [this] { Step(); }, 1.0 / 60.0);
  player.ByScript(byScript_);
  player.Play(60 * 240);
  player.Lift();
  renderer.SetEnabled(true);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_GT(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 20);
  EXPECT_GT(game->perfectCount, game->badCount);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
}

}  // namespace
}  // namespace tapline::testing
