#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"

namespace tapline {

// Developer settings of the skip to the next in-song event.
class TestGameConfig : public engine::DataAsset {
 public:
  static constexpr float kDefaultTimeOffsetEventSkip = 2;
  // Seconds the skip stops before the next event.
  float timeOffsetEventSkip = kDefaultTimeOffsetEventSkip;
  // Event names the search for the next event passes over.
  std::vector<std::string> skipEventList;

  static void Describe(engine::RecordBuilder<TestGameConfig>& record) {
    record.Field("timeOffsetEventSkip", &TestGameConfig::timeOffsetEventSkip)
        .Field("skipEventList", &TestGameConfig::skipEventList);
  }
};

}  // namespace tapline
