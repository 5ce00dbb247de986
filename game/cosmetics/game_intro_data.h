#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// An intro video: its page address (or the name of a clip inside the assets) and the shown part, in whole
// seconds (an end of 0 or less: the end of the video).
struct GameIntroData {
  std::string url;
  int startTime = 0;
  int endTime = 0;

  static void Describe(engine::RecordBuilder<GameIntroData>& r) {
    r.Field("url", &GameIntroData::url)
        .Field("startTime", &GameIntroData::startTime)
        .Field("endTime", &GameIntroData::endTime);
  }
};

}  // namespace tapline
