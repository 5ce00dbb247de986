#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/catalogue/song_data.h"
#include "game/stage/map_data.h"

namespace tapline {

// The developer's check of the stages' music: each stage's instrumental (and vocal, when set) clip is
// named after the stage. Runs once when its test scene starts; every finding is one error line.
class MapDataUnitTest : public engine::Component {
 public:
  std::vector<engine::Ref<MapData>> listMap;

  static void Describe(engine::TypeBuilder<MapDataUnitTest>& type);
  void Start() override { TestAllMusicFileInMapData(); }
  void TestAllMusicFileInMapData() const;
};

// The developer's check of a song catalogue: every song in the build has its stage, every song its chart.
class SongDataUnitTest : public engine::Component {
 public:
  engine::Ref<SongData> songData;

  static void Describe(engine::TypeBuilder<SongDataUnitTest>& type);
  void Start() override { TestAllSongs(); }
  void TestAllSongs() const;
};

}  // namespace tapline
