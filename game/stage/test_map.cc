#include "game/stage/test_map.h"

#include "game/stage/map_data.h"

namespace tapline {

void TestMap::Describe(engine::TypeBuilder<TestMap>& type) {
  type.Field("mapData", &TestMap::mapData)
      .Field("testMap", &TestMap::testMap)
      .Field("youtubeVideoPlayer", &TestMap::youtubeVideoPlayer);
}

}  // namespace tapline
