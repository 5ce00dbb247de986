#pragma once

#include <string>

namespace tapline {

// Whether the sound goes to a Bluetooth output (SCO or A2DP), asked afresh at every call. The game
// keeps a separate note delay for such outputs.
class AudioOutputChecker {
 public:
  static bool IsBluetoothOutputConnected();
  // The output-device key of the latency settings: "bluetooth" while a Bluetooth output is connected,
  // else empty. With the latency features off (ADJUST_LATENCY_ENABLE below 1) no check is made and the
  // key is empty.
  static std::string OutputDeviceKey();
};

}  // namespace tapline
