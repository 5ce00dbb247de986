#pragma once

namespace tapline {

// The performance-point tally of one play: the player notes spawned and the largest combo reached.
class PlayerPPSystem {
 public:
  int noteCount = 0;
  int maxCombo = 0;

  void AddNote() { ++noteCount; }
  void UpdateMaxCombo(int combo) {
    if (combo > maxCombo) maxCombo = combo;
  }
};

}  // namespace tapline
