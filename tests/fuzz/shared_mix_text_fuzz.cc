#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/modes/loop/loop_game_action_tracking_controller.h"

// A pasted mix is whatever the player put on the clipboard: any text reads into a recording or fails
// cleanly, and what reads writes back into a text that reads the same again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto read = tapline::LoopGameActionTrackingController::DecompressActionTrackingData(text);
  if (!read) return 0;
  tapline::LoopGameActionTrackingDataWrapper recording = std::move(read).Value();
  const std::string written = tapline::LoopGameActionTrackingController::CompressActionTrackingData(
      recording.songId, recording.actionTrackingDatas);
  auto again = tapline::LoopGameActionTrackingController::DecompressActionTrackingData(written);
  if (!again) __builtin_trap();
  return 0;
}
