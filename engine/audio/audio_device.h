#pragma once

#include <string>

namespace engine {

class AudioMixer;

struct AudioDeviceFormat {
  int sampleRate = 48000;
  int blockFrames = 1024;    // frames per callback
  int latencyFrames = 2048;  // from a frame leaving the mixer to it being heard, the block included
};

// An output that pulls stereo float blocks from the mixer: the sound card through SDL, or a virtual
// device that keeps step with a simulated clock.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string Name() const = 0;
  virtual const AudioDeviceFormat& Format() const = 0;
  // Starts pulling from `mixer`, on the device's thread or inside Advance. The mixer outlives the device.
  virtual void Start(AudioMixer& mixer) = 0;
  // No callback runs once this returns.
  virtual void Stop() = 0;
  // Lets go of the output without waiting for it (the game is quitting): no callback runs once this
  // returns and the device reads as closed; its destructor waits for what is left of the close. A device
  // that holds nothing outside the process keeps running.
  virtual void BeginClose() {}
  // The device's clock in seconds: the time base of its callbacks.
  virtual double Now() const = 0;
  // True once after the output changed under the device (unplugged, replaced by the system): the audio
  // system then stops every source. A device that could not go on reads as closed afterwards.
  virtual bool TakeDeviceChange() = 0;
  virtual bool IsOpen() const { return true; }
  // Devices driven by the frame loop move on by the frame's real seconds; others ignore it.
  virtual bool FollowsFrameClock() const { return false; }
  // A device of simulated time has no deadline: the mixer may wait there for a stream's decoder.
  virtual bool KeepsSimulatedTime() const { return false; }
  virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
