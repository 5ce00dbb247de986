/*
 * Passes a finished play by the number of different lanes it pressed, which the record keeps
 * without repeats.
 */
#include "game/achievements/filters/conditions/limit_lane_filter.h"

#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/text_translation.h"

namespace tapline {

std::string LimitLaneFilter::Description() const {
  return engine::TextFormat::Format(TextTranslation::Translate("Only press on {0} lanes"), limitLane);
}

bool LimitLaneFilter::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  // An exact count, not an upper bound: with limitLane 2, presses on lanes 0, 0 and 3 match, while
  // presses on lane 0 alone do not.
  return play && play->PressedLaneCount() == limitLane;
}

void LimitLaneFilter::Describe(engine::RecordBuilder<LimitLaneFilter>& r) {
  r.Field("limitLane", &LimitLaneFilter::limitLane);
}

}  // namespace tapline
