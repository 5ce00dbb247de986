#pragma once

#include <array>
#include <optional>

#include "engine/core/result.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

// Which lane a key plays, on which board, and the finger it plays it with.
struct LaneKey {
  int lane;
  int fingerId;
  int board = 0;
};

// The lane keys' layouts: one board (D F J K and the arrows both play it), or two boards on one screen
// (A S D F play board 0, the arrows board 1).
enum class LaneKeyLayout { kOneBoard, kTwoBoards };

// Lets a song be played from the keyboard: D F J K and the Left Down Up Right arrows press lanes 0..3 as
// touches at each lane's tap point. Each key has a finger of its own, so both key sets may be held at once.
// Finger ids 100..107 are reserved for these keys. In the two-board layout A S D F take fingers 100..103
// and the arrows 104..107, each pressing at its lane's point on its own board.
class LaneKeyBinding {
 public:
  static constexpr int kLaneCount = 4;
  static constexpr int kBoardCount = 2;
  static constexpr int kLetterFingerBase = 100;  // D F J K, or A S D F
  static constexpr int kArrowFingerBase = 104;   // Left Down Up Right

  // The lane and finger of a lane key in the one-board layout; nothing for any other key.
  static std::optional<LaneKey> Lookup(KeyCode key) { return Lookup(key, LaneKeyLayout::kOneBoard); }
  static std::optional<LaneKey> Lookup(KeyCode key, LaneKeyLayout layout);
  // In the layout in use.
  std::optional<LaneKey> Find(KeyCode key) const { return Lookup(key, layout_); }
  LaneKeyLayout Layout() const { return layout_; }
  void SetLayout(LaneKeyLayout layout) { layout_ = layout; }
  // The lane keys' fingers play lanes; they are never pointers for widgets or colliders.
  static bool IsLaneKeyFinger(int fingerId) {
    return fingerId >= kLetterFingerBase && fingerId < kArrowFingerBase + kLaneCount;
  }

  Status SetLaneTapPoint(int lane, Vector2 point, int board = 0);
  // Zero for a lane or board that does not exist.
  Vector2 LaneTapPoint(int lane, int board = 0) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  std::array<std::array<Vector2, kLaneCount>, kBoardCount> tapPoints_{};
  LaneKeyLayout layout_ = LaneKeyLayout::kOneBoard;
  bool enabled_ = true;
};

}  // namespace engine
