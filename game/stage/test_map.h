#pragma once

#include <functional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/catalogue/song.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class MapData;

// Present only in test scenes: it keeps itself across scene changes, and its stage replaces the one the
// game scene would load or download for a song, so a stage can be tried without a bundle. It can also
// start a song for the test at its own difficulty.
class TestMap : public SceneController {
 public:
  // The last test stage to wake; never cleared (a destroyed one reads as null).
  inline static engine::Ref<TestMap> Instance;
  // The battle-mode stage among the open scenes' active objects, for the search at creation; the
  // composition root hands it in (the battle controller stands on a higher floor). Null: none.
  inline static std::function<engine::GameObject*()> findBattleStage;

  // Not empty: nothing is searched at creation.
  std::string testSong;
  engine::Ref<MapData> mapData;
  // The video-site player shown with stages that play a video.
  engine::Ref<engine::GameObject> youtubeVideoPlayer;
  // A DifficultMode value; normal by default.
  int gameDifficultMode = 1;
  // What stands for the stage: the map's object or the battle stage; for the scenes that place a copy of
  // their stage (the game container).
  engine::Ref<engine::GameObject> testMap;

  static void Describe(engine::TypeBuilder<TestMap>& type);
  // In place of the scene controller's: no song-list refresh, no sub-screen reopened.
  void Awake() override;
  void Start() override {}

  // Every cached download counts as expired from now on, the expired song assets go, and the song starts
  // in the current mode at this loader's difficulty. Nothing without a song.
  void Test(const Song* song);
  // Only looks the song up in the current list.
  void Test(const std::string& songId);
};

}  // namespace tapline
