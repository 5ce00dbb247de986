#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value_type.h"

namespace tapline {

// One stage of a song played across several stages: from `time` (song seconds) on, the stage "maps/" +
// `mapId` plays; `map` is its placed copy once preloaded.
struct TimingMap {
  float time = 0;
  std::string mapId;
  engine::Ref<engine::GameObject> map;

  static void Describe(engine::RecordBuilder<TimingMap>& r);
};

// Plays one song across a sequence of stages. It sits on the game's stage map (MapData::allModLoader),
// preloads the stages of the next entries and, once the song time is past an entry's time, swaps that
// entry's stage in: the game's stage map takes its characters and effects and the song clock's beat
// listeners follow them.
//
// A switch never leaves the game without a stage: when the next stage is not loaded yet (a preload pass
// has not reached it, or the pool does not cover it) the switch loads it first while the current stage
// plays on, and an entry whose stage does not exist is passed over with the current stage kept.
class AllModLoader : public engine::Component {
 public:
  std::vector<TimingMap> listMapId;
  // How many entries, from the current one, a preload pass covers.
  int mapPoolSize = 5;
  bool isLoadMapDone = false;
  int currentMapIndex = 0;
  bool isChangingMap = false;

  static void Describe(engine::TypeBuilder<AllModLoader>& type);
  void Start() override;
  // Starts the switch once the song time is past the next entry's time.
  void Update() override;

  TimingMap* GetCurrentMap();
  // The entry after the current one; null at the last.
  TimingMap* GetNextMap();
  // Makes the current entry's stage the game's stage: its characters and effects go into the game's
  // stage map and the stage object under the game's background.
  void SetCurrentMap();
  engine::Routine LoadMaps(bool showLoading);
  engine::Routine ChangeToNextMap();

 private:
  // Loads the entry's stage unless it has one; the placed copy stays inactive until its switch.
  engine::Routine LoadMap(size_t index, bool showLoading);
};

}  // namespace tapline
