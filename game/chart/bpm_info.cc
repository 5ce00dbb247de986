/*
 * Gives a tempo record two outward forms, a line of text and a list of named fields, with the same
 * eight values in the same order.
 */
#include "game/chart/bpm_info.h"

#include "engine/text/number_format.h"

namespace tapline {

std::string BPMInfo::ToString() const {
  using engine::NumberFormat;
  // The times avoid std::to_string, which writes a floating-point 1.5 as 1.500000.
  return "BPMInfo: startTime = " + NumberFormat::ToString(startTime) +
         ", endTime = " + NumberFormat::ToString(endTime) + ", fromBpm = " + std::to_string(fromBpm) +
         ", toBpm = " + std::to_string(toBpm) +
         ", curStepAtStartTime = " + std::to_string(curStepAtStartTime) +
         ", curBeatAtStartTime = " + std::to_string(curBeatAtStartTime) +
         ", curStepAtEndTime = " + std::to_string(curStepAtEndTime) +
         ", curBeatAtEndTime = " + std::to_string(curBeatAtEndTime);
}

// The strings do not follow the members, so a renamed member keeps its old name in the record.
void BPMInfo::Describe(engine::RecordBuilder<BPMInfo>& record) {
  record.Field("startTime", &BPMInfo::startTime)
      .Field("endTime", &BPMInfo::endTime)
      .Field("fromBpm", &BPMInfo::fromBpm)
      .Field("toBpm", &BPMInfo::toBpm)
      .Field("curStepAtStartTime", &BPMInfo::curStepAtStartTime)
      .Field("curBeatAtStartTime", &BPMInfo::curBeatAtStartTime)
      .Field("curStepAtEndTime", &BPMInfo::curStepAtEndTime)
      .Field("curBeatAtEndTime", &BPMInfo::curBeatAtEndTime);
}

}  // namespace tapline
