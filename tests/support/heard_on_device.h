#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/virtual_audio_device.h"

namespace engine::testing {

// How closely a capturing device's left channel follows a clip's first channel from `clipSecond` on, for
// `seconds`, with the clip's first frame heard `heardAt` (real seconds): the best normalized correlation
// within 25 ms of that instant, so the device's block timing does not matter; and the loudness captured
// there. The device runs at the clip's rate.
struct Heard {
  double match = 0;
  float rms = 0;
};
Heard HeardOnDevice(const VirtualAudioDevice& device, const AudioClip& clip, double heardAt,
                    double clipSecond, double seconds = 0.5);

}  // namespace engine::testing
