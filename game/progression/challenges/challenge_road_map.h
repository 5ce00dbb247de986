#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline {

// The challenge road map: the challenge every path starts from.
class ChallengeRoadMap : public engine::DataAsset {
 public:
  // Where the content ships it.
  static constexpr const char* kResourcePath = "Challenges/ChallengeRoadMap";

  engine::Ref<BaseChallenge> start;

  BaseChallenge* StartChallenge() const { return start.Get(); }

  static void Describe(engine::RecordBuilder<ChallengeRoadMap>& r) {
    r.Field("start", &ChallengeRoadMap::start);
  }
};

}  // namespace tapline
