// The gun chooser of the shooting list as a player uses it: the Guns button (only in the shooting list),
// paging with wrap-around, a gun made current by a rewarded ad (each try needs a new one), and the next
// play holding the chosen gun.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/shooting/select_gun_controller.h"
#include "game/menus/shooting/shotting_game_song_ui.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/shooting_menu_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Walks the chooser from the free-play menus to a running play, checking after each tap which gun
// is displayed, whether the ad button shows and which gun id is kept. The helpers look the chooser
// up afresh on each call, so no pointer to it is held across taps. They dereference it unchecked,
// so a test must open it with the Guns button and assert that it exists before using them.
class ShootingGunsRoadTest : public ShootingMenuTest {
 protected:
  SelectGunController* Chooser() { return engine::FindObjectOfType<SelectGunController>(); }
  std::string ShownGun() {
    SelectGunController* chooser = Chooser();
    // The displayed gun is the first active entry of the list. When none is active the result is
    // "(none)", so a failed comparison prints something readable.
    for (const engine::Ref<engine::GameObject>& gun : chooser->listGuns)
      if (gun && gun->ActiveSelf()) return gun->Name();
    return "(none)";
  }
  bool TryShown() { return Chooser()->btnSelectGun->ActiveInHierarchy(); }
  std::string Guide() { return Chooser()->guideText->Text(); }
  void TapInChooser(const char* path) {
    ASSERT_TRUE(engine::testing::Tap(*world_, *Chooser()->GetGameObject(), path)) << path;
  }
};

TEST_F(ShootingGunsRoadTest, GunsArePagedWithWrapAndMadeCurrentOnlyAfterARewardedAd) {
  // The free-play list has no Guns button.
  ASSERT_NE(TapIntoFreePlay(), nullptr);
  // The button may be missing altogether or merely hidden; both count as not offered, hence the
  // null test before the activity test.
  engine::GameObject* guns = engine::GameObject::Find("BtnGuns");
  EXPECT_TRUE(guns == nullptr || !guns->ActiveInHierarchy()) << "no Guns button in the free-play list";

  const FreePlayController* list = TapIntoShooterList();
  ASSERT_NE(list, nullptr);
  for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells()) {
    // Cells that are not song rows, or rows without a song yet, are skipped. Each remaining row
    // must be of the shooting list's own type.
    auto* row = dynamic_cast<SongUI*>(cell);
    if (!row || !row->song) continue;
    EXPECT_NE(dynamic_cast<ShottingGameSongUI*>(row), nullptr) << row->songID;
  }
  ASSERT_TRUE(Tap("BtnGuns"));
  Step();
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_EQ(ShownGun(), "gun-1");
  EXPECT_FALSE(TryShown()) << "the current gun needs no ad";
  EXPECT_EQ(Guide(), SelectGunController::kSelectedText);

  // The chooser opened on the first of three guns, so one step back must land on gun-3 and one
  // step forward from there on gun-1 again.
  TapInChooser("Box/BtnPrevGun");
  EXPECT_EQ(ShownGun(), "gun-3") << "back from the first is the last";
  TapInChooser("Box/BtnNextGun");
  EXPECT_EQ(ShownGun(), "gun-1") << "forward from the last is the first";
  TapInChooser("Box/BtnNextGun");
  EXPECT_EQ(ShownGun(), "gun-2");
  EXPECT_TRUE(TryShown());
  EXPECT_EQ(Guide(), SelectGunController::kTryText);

  // Without an ad nothing changes.
  TapInChooser("Box/BtnSelectGun");
  // No rewarded ad has been readied at this point, so the tap must leave both the current gun and
  // the button as they were, even some frames later.
  Step(3);
  EXPECT_EQ(PlayerDataStore::CurrentGunId(), "gun-1");
  EXPECT_TRUE(TryShown());

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  TapInChooser("Box/BtnSelectGun");
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  engine::GameObject* prev = Chooser()->GetTransform()->Find("Box/BtnPrevGun")->GetGameObject();
  // The ad's overlay still covers the chooser for a while after the reward. Tapping before the
  // previous button is reachable would hit the overlay instead.
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Reachable(prev)); }, 3)) << "the ad's overlay goes";
  EXPECT_EQ(PlayerDataStore::CurrentGunId(), "gun-2");
  // The value in memory and the stored preference are checked separately, because a change that
  // reached only one of them would pass the other check.
  EXPECT_EQ(engine::PlayerPrefs::GetString("current_gun_id"), "gun-2");
  EXPECT_FALSE(TryShown());
  EXPECT_EQ(Guide(), SelectGunController::kSelectedText);
  // The gun that was current before needs a new ad like any other.
  TapInChooser("Box/BtnPrevGun");
  EXPECT_EQ(ShownGun(), "gun-1");
  EXPECT_TRUE(TryShown());

  TapInChooser("Box/BtnClose");
  // A closed chooser may either no longer be found or be found inactive; both are accepted.
  EXPECT_FALSE(Chooser() && Chooser()->GetGameObject()->ActiveInHierarchy());
  SongUI* row = nullptr;
  for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell); song->isUnlocked && song->song) {
      // Any unlocked row with a song will do, so the search stops at the first and the test
      // depends on no particular song.
      row = song;
      break;
    }
  ASSERT_NE(row, nullptr);
  // The row was under the chooser, so its play button has to be reachable again before the tap.
  ASSERT_TRUE(StepUntil(
      [&] {
        return static_cast<bool>(
            Reachable(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
      },
      10));
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240), 0);
  auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr);
  // The scene can be active before the gun exists, so its id is read only once the pointer is set.
  ASSERT_TRUE(StepUntil([&] { return game->gun.Get() != nullptr; }, 60));
  EXPECT_EQ(game->gun->gunID, "gun-2") << "the play holds the chosen gun";
}

}  // namespace
}  // namespace tapline::testing
