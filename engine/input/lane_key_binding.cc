/*
 * Resolves keys to lanes under either layout and stores the screen point that each lane of each
 * board is tapped at. Lookup depends only on its arguments; the tap points are set and read
 * separately, by lane and board.
 */
#include "engine/input/lane_key_binding.h"

#include <string>

namespace engine {

std::optional<LaneKey> LaneKeyBinding::Lookup(KeyCode key, LaneKeyLayout layout) {
  static constexpr std::array<KeyCode, kLaneCount> kLetters = {KeyCode::D, KeyCode::F, KeyCode::J,
                                                               KeyCode::K};
  static constexpr std::array<KeyCode, kLaneCount> kLeftHand = {KeyCode::A, KeyCode::S, KeyCode::D,
                                                                KeyCode::F};
  static constexpr std::array<KeyCode, kLaneCount> kArrows = {KeyCode::LeftArrow, KeyCode::DownArrow,
                                                              KeyCode::UpArrow, KeyCode::RightArrow};
  const bool twoBoards = layout == LaneKeyLayout::kTwoBoards;
  const std::array<KeyCode, kLaneCount>& letters = twoBoards ? kLeftHand : kLetters;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    // In the one-board layout F is lane 1 with finger 101; with two boards it is lane 3 with
    // finger 103. DownArrow is lane 1 with finger 105 in both, but moves from board 0 to board 1.
    if (letters[lane] == key) return LaneKey{lane, kLetterFingerBase + lane, 0};
    if (kArrows[lane] == key) return LaneKey{lane, kArrowFingerBase + lane, twoBoards ? 1 : 0};
  }
  return std::nullopt;
}

Status LaneKeyBinding::SetLaneTapPoint(int lane, Vector2 point, int board) {
  if (lane < 0 || lane >= kLaneCount) {
    return Error{"lane " + std::to_string(lane) + " does not exist (lanes are 0.." +
                 std::to_string(kLaneCount - 1) + ")"};
  }
  if (board < 0 || board >= kBoardCount) return Error{"board " + std::to_string(board) + " does not exist"};
  // Both indexes are checked by now, since std::array's operator[] does not check them; a refused
  // call leaves the stored points unchanged.
  tapPoints_[board][lane] = point;
  return OkStatus();
}

Vector2 LaneKeyBinding::LaneTapPoint(int lane, int board) const {
  if (board < 0 || board >= kBoardCount) return Vector2::Zero();
  return lane >= 0 && lane < kLaneCount ? tapPoints_[board][lane] : Vector2::Zero();
}

}  // namespace engine
