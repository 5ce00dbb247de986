#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Which mixer sample the listener hears, estimated from the device's callbacks. Each callback says how
// many samples the device has taken by a time on the device's clock; the sample being heard is that
// count less the device's latency, moved on at the sample rate since.
//
// Callbacks come early or late, by up to half a block on sound servers with large buffers, so one
// callback's timing is no basis for a clock held to a millisecond. Every callback gives an offset
// (samples taken - time x rate); the device's true schedule lies inside the band those offsets spread
// over. The clock keeps the offsets of the last few seconds and takes the middle of their band, leaving
// out the few most extreme on each side so that a few stray callbacks do not move it: for bounded
// jitter the band's edges close in on the schedule far faster than a mean does. The window slides, so
// slow drift between the device's crystal and the system clock is followed. A callback far off the
// estimate is set aside; when the next one agrees with it the timeline has moved (a stall, a new
// device) and the window starts afresh from the two, else it was a stray and is dropped. Between callbacks
// the estimate never runs further than one and a half blocks past the last one, so a device that stops is not
// heard to go on. Seeks and pauses of sources do not touch the device's timeline and need no resynchronising
// here. Not thread-safe: the mixer's lock guards it. Only Configure allocates, so callbacks never do.
class AudioClock {
 public:
  // Also forgets every callback seen.
  void Configure(int sampleRate, int blockFrames, int latencyFrames);
  void Observe(double deviceTime, int64_t consumedFrames);
  // The mixer sample heard at `deviceTime`; none before the first callback.
  std::optional<double> HeardAt(double deviceTime) const;

 private:
  static constexpr double kWindowSeconds = 4;
  // Of every this many offsets in the window, one on each side is left out of the band.
  static constexpr int kTrimEvery = 64;

  void Forget();
  void Add(double offset);

  double rate_ = 48000;
  int blockFrames_ = 1024;
  int latencyFrames_ = 2048;
  size_t window_ = 16;            // offsets kept
  std::vector<double> arrivals_;  // ring of the window's offsets, oldest at `oldest_` once full
  std::vector<double> sorted_;    // the same offsets in increasing order
  size_t oldest_ = 0;
  double offset_ = 0;            // middle of the trimmed band
  std::optional<double> stray_;  // the offset of a far-off callback, until the next one
  int64_t lastConsumed_ = 0;
};

}  // namespace engine
