#pragma once

#include <functional>

namespace engine {

// The audio settings as game code reads them, for the current World's AudioSystem.
class AudioSettings {
 public:
  // Seconds of sound the mixer has rendered: the clock scheduled playback counts in.
  static double DspTime();
  static int OutputSampleRate();

  // Raised when the output device changed; every source has stopped by then. The argument says whether
  // the device changed (always true here). Returns an id for the removal.
  using ConfigurationHandler = std::function<void(bool deviceWasChanged)>;
  static int AddConfigurationChangedHandler(ConfigurationHandler handler);
  static void RemoveConfigurationChangedHandler(int id);
};

}  // namespace engine
