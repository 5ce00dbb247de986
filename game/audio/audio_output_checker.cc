/*
 * Keeps no state: the key is worked out at each call, and the latency switch is tested before the
 * output is queried.
 */
#include "game/audio/audio_output_checker.h"

#include "engine/audio/audio_output.h"
#include "game/core/game_config.h"

namespace tapline {

bool AudioOutputChecker::IsBluetoothOutputConnected() {
  return engine::AudioOutput::Current().IsBluetooth();
}

std::string AudioOutputChecker::OutputDeviceKey() {
  if (GameConfig::ADJUST_LATENCY_ENABLE < 1) return {};
  return IsBluetoothOutputConnected() ? "bluetooth" : "";
}

}  // namespace tapline
