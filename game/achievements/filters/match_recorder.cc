/*
 * Collects the different lanes pressed during a play and renders the record as a single line of
 * text.
 */
#include "game/achievements/filters/match_recorder.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/text/number_format.h"
#include "game/core/common_util.h"

namespace tapline {

void MatchRecorder::AddPressedLane(int lane) {
  // Presses on lanes 2, 0 and 2 leave {2, 0}, so PressedLaneCount gives 2, the figure that
  // LimitLaneFilter compares.
  if (std::find(pressedLanes_.begin(), pressedLanes_.end(), lane) == pressedLanes_.end())
    pressedLanes_.push_back(lane);
}

std::string MatchRecorder::ToString() const {
  const auto yesNo = [](bool value) { return std::string(value ? "True" : "False"); };
  // The mode is read through the virtual GetGameMode, so a two-player record prints its own mode
  // and not the stored one.
  return "accuracy: " + engine::NumberFormat::ToString(accuracy) + ", miss " + std::to_string(missCount) +
         ", rating " + std::to_string(topPercent) + ", date " + CommonUtil::DateToText(date) +
         ", difficulty " + engine::EnumToName(difficulty) + ", week " + std::to_string(week) +
         ", game mode " + engine::EnumToName(GetGameMode()) + ", clear week " + yesNo(isClearWeek) +
         ", song id " + songId + ", pressed lane " + std::to_string(PressedLaneCount()) + ", try week " +
         yesNo(isTryWeek);
}

}  // namespace tapline
