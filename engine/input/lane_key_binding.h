#pragma once

#include <array>
#include <optional>

#include "engine/core/result.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

// Which lane a key plays and the finger it plays it with.
struct LaneKey {
  int lane;
  int fingerId;
};

// Lets a song be played from the keyboard: D F J K and the Left Down Up Right arrows press lanes 0..3 as
// touches at each lane's tap point. Each key has a finger of its own, so both key sets may be held at once.
// Finger ids 100..107 are reserved for these keys.
class LaneKeyBinding {
 public:
  static constexpr int kLaneCount = 4;
  static constexpr int kLetterFingerBase = 100;  // D F J K
  static constexpr int kArrowFingerBase = 104;   // Left Down Up Right

  // The lane and finger of a lane key; nothing for any other key.
  static std::optional<LaneKey> Lookup(KeyCode key);
  // The lane keys' fingers play lanes; they are never pointers for widgets or colliders.
  static bool IsLaneKeyFinger(int fingerId) {
    return fingerId >= kLetterFingerBase && fingerId < kArrowFingerBase + kLaneCount;
  }

  Status SetLaneTapPoint(int lane, Vector2 point);
  // Zero for a lane that does not exist.
  Vector2 LaneTapPoint(int lane) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  std::array<Vector2, kLaneCount> tapPoints_{};
  bool enabled_ = true;
};

}  // namespace engine
