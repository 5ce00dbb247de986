#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace tapline {

// What the country lookup answered: found, and the code it names.
struct CountryReply {
  bool ok = false;
  std::string countryCode;
};

// The country of the device's public address, from the deployment's country service (a keyless GET).
class GeoCountry {
 public:
  using Callback = std::function<void(bool ok, const std::string& countryCode)>;

  // A routine for the caller to run. It calls back once: (false, "") while server calls are off, when the
  // deployment names no country service (logged once), on a failed request and on a body that is no JSON
  // object; otherwise what ReadReply gives.
  static engine::Routine GetCurrentGeoCountry(Callback cb);

  // ok exactly when "status" is the text "success"; the code is the text of "countryCode", else empty.
  static CountryReply ReadReply(std::string_view body);
};

}  // namespace tapline
