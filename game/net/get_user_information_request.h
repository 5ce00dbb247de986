#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "engine/net/url.h"
#include "game/net/http/extended_request.h"

namespace tapline {

// Asks the support service what it knows about this device; sent as a query, not a body.
struct GetUserInformationRequest : ExtendedRequest {
  // "os", "deviceId", "gamePackageId", in that order.
  engine::QueryPairs ToQueryParameters() const;
};

// What the support service knows about this device.
struct GetUserInformationResponse {
  std::string email;
  bool subscribed = false;

  static void Describe(engine::RecordBuilder<GetUserInformationResponse>& r);
};

}  // namespace tapline
