#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/virtual_audio_device.h"

namespace engine::testing {

// How closely a capturing device's left channel follows a clip's first channel from `clipSecond` on, for
// `seconds` of real time, with the clip's first frame heard `heardAt` (real seconds) and the clip played at
// `pitch` (its speed: clip second s is heard s / pitch after the first frame): the best normalized
// correlation within 25 ms of that instant, so the device's block timing does not matter; and the loudness
// captured there. The clip is resampled as the mixer does, by linear interpolation; the device runs at the
// clip's rate.
struct Heard {
  double match = 0;
  float rms = 0;
};
Heard HeardOnDevice(const VirtualAudioDevice& device, const AudioClip& clip, double heardAt,
                    double clipSecond, double seconds = 0.5, double pitch = 1);

}  // namespace engine::testing
