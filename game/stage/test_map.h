#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

class MapData;

// Present only in test scenes: its stage replaces the song's downloaded one when a song loads, so a stage
// can be tried without a bundle.
class TestMap : public engine::Component {
 public:
  // The last test stage to wake; null when none is in the scene.
  inline static engine::Ref<TestMap> Instance;

  engine::Ref<MapData> mapData;
  // A stage template, for the scenes that place a copy of their stage (the game container).
  engine::Ref<engine::GameObject> testMap;
  // The video-site player shown with stages that play a video.
  engine::Ref<engine::GameObject> youtubeVideoPlayer;

  static void Describe(engine::TypeBuilder<TestMap>& type);
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance.Reset();
  }
};

}  // namespace tapline
