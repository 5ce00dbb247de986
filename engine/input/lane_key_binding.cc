#include "engine/input/lane_key_binding.h"

#include <string>

namespace engine {

std::optional<LaneKey> LaneKeyBinding::Lookup(KeyCode key) {
  static constexpr std::array<KeyCode, kLaneCount> kLetters = {KeyCode::D, KeyCode::F, KeyCode::J,
                                                               KeyCode::K};
  static constexpr std::array<KeyCode, kLaneCount> kArrows = {KeyCode::LeftArrow, KeyCode::DownArrow,
                                                              KeyCode::UpArrow, KeyCode::RightArrow};
  for (int lane = 0; lane < kLaneCount; ++lane) {
    if (kLetters[lane] == key) return LaneKey{lane, kLetterFingerBase + lane};
    if (kArrows[lane] == key) return LaneKey{lane, kArrowFingerBase + lane};
  }
  return std::nullopt;
}

Status LaneKeyBinding::SetLaneTapPoint(int lane, Vector2 point) {
  if (lane < 0 || lane >= kLaneCount) {
    return Error{"lane " + std::to_string(lane) + " does not exist (lanes are 0.." +
                 std::to_string(kLaneCount - 1) + ")"};
  }
  tapPoints_[lane] = point;
  return OkStatus();
}

Vector2 LaneKeyBinding::LaneTapPoint(int lane) const {
  return lane >= 0 && lane < kLaneCount ? tapPoints_[lane] : Vector2::Zero();
}

}  // namespace engine
