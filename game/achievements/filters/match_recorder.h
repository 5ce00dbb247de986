#pragma once

#include <string>
#include <vector>

#include "engine/text/date_time.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_mode.h"

namespace tapline {

// The record of one play that the achievement and challenge filters judge. The gameplay controller fills
// it as the play goes on and shares the one object with every carrier, so a holder sees later writes.
// Plain members are read and written directly; nothing here tests or rejects a value.
class MatchRecorder {
 public:
  MatchRecorder() = default;
  virtual ~MatchRecorder() = default;
  MatchRecorder(const MatchRecorder&) = delete;
  MatchRecorder& operator=(const MatchRecorder&) = delete;

  int score = 0;
  int perfectCount = 0;
  int goodCount = 0;
  int coolCount = 0;
  int missCount = 0;
  // 1 to 99 once the play is complete, lower is better; 0 until then.
  int topPercent = 0;
  // When the play's figures were last taken.
  engine::DateTime date;
  DifficultMode difficulty = DifficultMode::easy;
  int week = 0;
  std::string weekId;
  bool isClearWeek = false;
  bool isTryWeek = false;
  std::string songId;
  float accuracy = 0;
  // Turned false once the play has been lost.
  bool isWin = true;

  virtual GameMode GetGameMode() const { return gameMode_; }
  void SetGameMode(GameMode mode) { gameMode_ = mode; }

  // Keeps each lane once, in order of first press; any value is stored.
  void AddPressedLane(int lane);
  int PressedLaneCount() const { return static_cast<int>(pressedLanes_.size()); }
  const std::vector<int>& PressedLanes() const { return pressedLanes_; }

  // The one-line text of the gameplay log.
  std::string ToString() const;

 private:
  GameMode gameMode_ = GameMode::FreePlay;
  std::vector<int> pressedLanes_;
};

// A play of the two-player mode: it always reports that mode, whatever was set, and the top-percent
// filters never pass it.
class TwoPlayerMatchRecorder : public MatchRecorder {
 public:
  GameMode GetGameMode() const override { return GameMode::TwoMarlix; }
};

}  // namespace tapline
