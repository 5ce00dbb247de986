#pragma once

#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {

// The menus of a player who has cleared the first week, so the shooting mode is open, holding the default
// gun (the current gun is kept for the process).
class ShootingMenuTest : public MenuTapTest {
 protected:
  ShootingMenuTest() { PlayerDataStore::CurrentGunId() = GameConfig::DEFAULT_GUN_ID; }
  ~ShootingMenuTest() override { PlayerDataStore::CurrentGunId() = GameConfig::DEFAULT_GUN_ID; }

  // The mode select's Shooter button tapped, its list open and its overlay gone.
  // `byScript`: the start and mode buttons are clicked through an input script.
  FreePlayController* TapIntoShooterList(bool byScript = false) {
    // A round that left its song by a scene load, not through the song's panels, leaves the song's banner
    // up, and it would cover the mode row.
    if (AdsManager* ads = AdsManager::ins.Get()) ads->hideBannerView(true);
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->UnlockWeek(level->weeksInfo[1].week, GameMode::StoryMode);
    // An overlay left by an earlier ad or start fades first.
    StepUntil([] { return static_cast<bool>(Reachable("BtnStart")); }, 3);
    if (byScript ? !ClickIntoModeSelect() || !ScriptClick("BtnShooterMode")
                 : (TapIntoModeSelect(), ::testing::Test::HasFatalFailure() || !Tap("BtnShooterMode")))
      return nullptr;
    Step(2);
    StepUntilOverlayGone();
    return engine::FindObjectOfType<FreePlayController>();
  }
};

}  // namespace tapline::testing
