#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// The fields every request to the game's servers carries, filled when the record is made: this device,
// this application, and the platform the servers know the game by.
struct ExtendedRequest {
  std::string deviceId;
  std::string gamePackageId;
  std::string os = "android";

  ExtendedRequest();

  static void Describe(engine::RecordBuilder<ExtendedRequest>& r);
};

// The answer of a call that only says whether it worked.
struct GeneralResponse {
  bool success = false;

  static void Describe(engine::RecordBuilder<GeneralResponse>& r);
};

}  // namespace tapline
