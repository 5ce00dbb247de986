#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/net/extended_request.h"

namespace tapline {

// Subscribes an e-mail address to the game's news.
struct FollowUsRequest : ExtendedRequest {
  std::string email;

  static void Describe(engine::RecordBuilder<FollowUsRequest>& r);
};

struct FollowUsResponse : GeneralResponse {
  bool subscribed = false;

  static void Describe(engine::RecordBuilder<FollowUsResponse>& r);
};

}  // namespace tapline
