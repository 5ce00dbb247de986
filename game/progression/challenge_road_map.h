#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "game/progression/base_challenge.h"

namespace tapline {

// The challenge road map: the challenge every path starts from.
class ChallengeRoadMap : public engine::DataAsset {
 public:
  engine::Ref<BaseChallenge> start;

  BaseChallenge* StartChallenge() const { return start.Get(); }
};

}  // namespace tapline
