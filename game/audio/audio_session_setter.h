#pragma once

#include "game/core/singleton.h"

namespace tapline {

// The audio session of the phone; there is nothing to set on this system.
class AudioSessionSetter : public Singleton<AudioSessionSetter> {
 public:
  // Replaces the base step: the manager is recorded only by Instance().
  void Awake() override {}
  void SetAudioSession() {}
};

}  // namespace tapline
