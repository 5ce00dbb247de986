#include "game/achievements/filters/match_recorder.h"

#include <algorithm>

#include "engine/text/number_format.h"

namespace tapline {

void MatchRecorder::AddPressedLane(int lane) {
  if (std::find(pressedLanes.begin(), pressedLanes.end(), lane) == pressedLanes.end())
    pressedLanes.push_back(lane);
}

std::string MatchRecorder::ToString() const {
  return "song " + songId + " week " + std::to_string(week) + " difficulty " + std::to_string(difficulty) +
         " score " + std::to_string(score) + " perfect " + std::to_string(perfectCount) + " good " +
         std::to_string(goodCount) + " cool " + std::to_string(coolCount) + " miss " +
         std::to_string(missCount) + " accuracy " + engine::NumberFormat::ToString(accuracy) +
         (isWin ? " win" : " lose");
}

}  // namespace tapline
