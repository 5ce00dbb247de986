#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// One tempo segment of a chart: from startTime to endTime (seconds) the tempo goes from fromBpm to
// toBpm, with the steps (quarter beats) and beats counted from the start of the song at both ends. The
// last segment of a chart ends its counts at 999999.
struct BPMInfo {
  float startTime = 0;
  float endTime = 0;
  int fromBpm = 0;
  int toBpm = 0;
  int curStepAtStartTime = 0;
  int curBeatAtStartTime = 0;
  int curStepAtEndTime = 0;
  int curBeatAtEndTime = 0;

  BPMInfo() = default;
  BPMInfo(float start, float end, int from, int to)
      : startTime(start), endTime(end), fromBpm(from), toBpm(to) {}

  std::string ToString() const;
  static void Describe(engine::RecordBuilder<BPMInfo>& record);
};

}  // namespace tapline
