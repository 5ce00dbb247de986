#pragma once

#include <string>
#include <vector>

#include "engine/text/date_time.h"
#include "game/core/game_mode.h"

namespace tapline {

// The record of one play that the achievement and challenge filters judge. The gameplay controller fills
// it as the play goes on; its text form goes to the developer log.
class MatchRecorder {
 public:
  std::string songId;
  int week = 0;
  std::string weekId;
  int difficulty = 0;
  int score = 0;
  int perfectCount = 0;
  int goodCount = 0;
  int coolCount = 0;
  int missCount = 0;
  float accuracy = 0;
  bool isWin = false;
  // Written when the play ends.
  GameMode gameMode = GameMode::FreePlay;
  bool isClearWeek = false;
  bool isTryWeek = false;
  int topPercent = 0;
  engine::DateTime date;
  // Distinct lanes pressed, in the order first pressed.
  std::vector<int> pressedLanes;

  void AddPressedLane(int lane);
  std::string ToString() const;
};

}  // namespace tapline
