/*
 * Chooses the stage under test on creation and starts a song with it on request. Awake tries its
 * sources in turn: a filled testSong ends the search, then the battle stage, then a map in the
 * scene.
 */
#include "game/stage/test_map.h"

#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"

namespace tapline {

void TestMap::Describe(engine::TypeBuilder<TestMap>& type) {
  type.Inherit<SceneController>()
      .Field("testSong", &TestMap::testSong)
      .Field("mapData", &TestMap::mapData)
      .Field("youtubeVideoPlayer", &TestMap::youtubeVideoPlayer)
      .Field("gameDifficultMode", &TestMap::gameDifficultMode)
      .Field("testMap", &TestMap::testMap);
}

void TestMap::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(GetGameObject());
  if (!testSong.empty()) return;
  if (!testMap && findBattleStage) {
    if (engine::GameObject* battle = findBattleStage()) {
      // A battle stage ends the search here, so mapData is neither looked up nor switched off.
      testMap = battle;
      return;
    }
  }
  if (!mapData) {
    // Active objects only: a map hidden in the scene is not the one under test.
    mapData = engine::FindObjectOfType<MapData>();
    if (mapData) testMap = mapData->GetGameObject();
  }
  // Switching the map off has to follow the search, which finds active objects only. A map
  // assigned beforehand skips that search but is switched off as well.
  if (MapData* map = mapData.Get()) map->GetGameObject()->SetActive(false);
}

void TestMap::Test(const Song* song) {
  if (!song) return;
  // Not restored: the rest of the run treats every cached download as expired.
  GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA = -1;
  LevelController* level = LevelController::ins.Get();
  // Clearing comes after the expiry change so that it works with the new setting.
  if (level && level->songData) level->songData->ClearExpiredSongAssets();
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  StartCoroutine(EnterGameCor(*song, mode, static_cast<DifficultMode>(gameDifficultMode), false, true, true,
                              nullptr, true, nullptr));
}

void TestMap::Test(const std::string& songId) {
  // The result is dropped on purpose of the lookup alone; no song starts from this overload.
  if (const LevelController* level = LevelController::ins.Get()) (void)level->GetSong(songId);
}

}  // namespace tapline
