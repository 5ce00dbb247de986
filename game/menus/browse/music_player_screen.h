#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tapline {

// The menu music player. So far: the open player and whether it plays a song preview, which the audio
// service defers to.
class MusicPlayerScreen : public engine::Component {
 public:
  // The open player; null when none is open.
  inline static engine::Ref<MusicPlayerScreen> ins;

  void Awake() override { ins = this; }

  bool IsPlaying() const { return isPlaying_; }
  void SetPlaying(bool playing) { isPlaying_ = playing; }

 private:
  bool isPlaying_ = false;
};

}  // namespace tapline
