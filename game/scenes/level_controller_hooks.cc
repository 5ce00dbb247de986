/*
 * Fills LevelController's static hooks with functions that reach the audio, scene, gameplay and
 * banner code, so the controller can use them without depending on them. The functions capture
 * nothing and look up their objects at each call, so connecting does not need a running game or an
 * open week select.
 */
#include "game/scenes/level_controller_hooks.h"

#include "engine/core/world.h"
#include "game/ads/banner_ads.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_container_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/stage/map_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

void ConnectLevelController() {
  LevelController::enterLevel = [](const Song* song, GameMode mode, DifficultMode difficulty) {
    // Played before the song is checked, so an empty list gives the sound too.
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu");
    if (!song) {
      // An empty list has nothing to enter: the game scene's container leads home instead.
      if (GameContainerController* container = engine::FindObjectOfType<GameContainerController>())
        container->GoToHome();
      return;
    }
    if (SceneController* scenes = engine::FindObjectOfType<SceneController>())
      scenes->StartCoroutine(scenes->EnterGameCor(*song, mode, difficulty, false, false, true, {}, true, {}));
  };
  LevelController::reloadRunningGame = [] {
    if (GameController* game = GameStatic::RunningController()) game->ReloadScene();
  };
  LevelController::playedSongScore = [] {
    // Without a transaction the score reads as 0, the same as a played score of 0.
    const DataTransaction* played = DataTransaction::Instance();
    return played ? played->songScore : 0;
  };
  LevelController::playStageMusic = [](const engine::GameObject& stage) {
    const MapData* map = stage.GetComponent<MapData>();
    const WeekSelect* weekSelect = WeekSelect::ins.Get();
    // Music starts only if the stage has a track and the week select is active in the hierarchy;
    // the null checks come first because the later ones dereference the pointers.
    if (!map || !map->musicInst || !weekSelect || !weekSelect->GetGameObject()->ActiveInHierarchy()) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlayBGMusicTemp(map->musicInst.Get(), true);
  };
  LevelController::weekBannerCount = [] { return static_cast<int>(BannerAds::listWeekBanner.size()); };
}

}  // namespace tapline
