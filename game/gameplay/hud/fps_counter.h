#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"

namespace tapline {

// The frame-rate overlay: the game's version and the rate of the frame on which each refresh falls, and in
// debug mode the device's memory and the song taken at start.
class FpsCounter : public engine::Component {
 public:
  // The overlay made last; users test it for a live object.
  inline static engine::Ref<FpsCounter> ins;
  // The device memory in megabytes at the last query (Android only); 0 before the first.
  inline static int64_t availMem = 0;
  inline static int64_t UseMem = 0;

  engine::Ref<engine::UiText> text;
  // Seconds of real time between two refreshes of the text.
  float hudRefreshRate = 1;

  static void Describe(engine::TypeBuilder<FpsCounter>& type);
  void Awake() override;
  void Start() override;
  void Update() override;
  void ShowFPS(bool shown);
  // The device's memory figures, queried on Android only: the other platforms keep the last values.
  static void UpdateMemoryInfo();
  // The text for a frame of `unscaledDelta` seconds.
  std::string Compose(float unscaledDelta) const;

 private:
  bool fpsVisible_ = true;
  float nextRefreshTime_ = 0;
  SongPtr debugSong_;
};

}  // namespace tapline
