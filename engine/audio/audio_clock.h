#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Which mixer sample the listener hears, estimated from the device's callbacks. Each callback says how
// many samples the device has taken by a time on the device's clock; the sample being heard is that
// count less the device's latency, moved on at the sample rate since.
//
// Callbacks come early or late by a few milliseconds, so one callback's timing is no basis for a clock
// held to a millisecond: the clock keeps a running mean of (samples taken - time x rate), the mean of
// the first callbacks and then a long moving average, which also follows slow drift between the
// device's crystal and the system clock. A callback far off the mean (a stall, a new device) starts the
// mean afresh. Between callbacks the estimate never runs further than one and a half blocks past the
// last one, so a device that stops is not heard to go on. Not thread-safe: the mixer's lock guards it.
class AudioClock {
 public:
  // Also forgets every callback seen.
  void Configure(int sampleRate, int blockFrames, int latencyFrames);
  void Observe(double deviceTime, int64_t consumedFrames);
  // The mixer sample heard at `deviceTime`; none before the first callback.
  std::optional<double> HeardAt(double deviceTime) const;

 private:
  static constexpr int kAveragedCallbacks = 64;

  double rate_ = 48000;
  int blockFrames_ = 1024;
  int latencyFrames_ = 2048;
  int observations_ = 0;
  double offset_ = 0;  // samples taken - time x rate, averaged
  int64_t lastConsumed_ = 0;
};

}  // namespace engine
