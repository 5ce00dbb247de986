#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/data/value_type.h"
#include "engine/routine/routine.h"

namespace tapline {

// One stage of a song played across several stages: from `time` (song seconds) on, the stage "maps/" +
// `mapId` plays; `map` is its placed copy once preloaded.
struct TimingMap {
  float time = 0;
  std::string mapId;
  engine::Ref<engine::GameObject> map;

  static void Describe(engine::RecordBuilder<TimingMap>& r);
};

// Plays one song across a sequence of stages: preloads the stages of the next entries and, past each
// entry's time, swaps the next stage in and moves its characters into the running game's stage map.
// A switch waits while the next stage is still loading, so the running stage is never removed before its
// successor is there; an entry whose stage does not exist is passed over.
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
  void Update() override;

  TimingMap* GetCurrentMap();
  // The entry after the current one; null at the last.
  TimingMap* GetNextMap();
  // Makes the current entry's stage the game's stage.
  void SetCurrentMap();
  engine::Routine LoadMaps(bool showLoading);
  engine::Routine ChangeToNextMap();

 private:
  // Entries whose stage resource does not exist; passed over by the switch.
  bool IsMissing(const TimingMap& entry) const;
};

}  // namespace tapline
