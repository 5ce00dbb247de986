#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "game/ads/banner_ads.h"
#include "game/net/gs_rest_api.h"

namespace tapline {

// The forced-update overlay. The mode select places an empty one each time it opens; it shows and sends
// nothing until a caller hands it a house banner, whereupon a black button covers the screen with the line
// kMessage at its centre and opens the banner's address when touched.
class FrcUpdt : public engine::Component {
 public:
  static constexpr const char* kMessage = "Please download new version!!!";
  static constexpr int kSortingOrder = 100;

  // Builds the overlay on this component's own object. It stays until the object goes; the click does not
  // close it.
  void SetData(const BannerData& banner);

  // The backend callback's request, run on this component with its own stage and backup flag (off unless
  // set); the credentials are the deployment's, as for GSRestAPI.
  void GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                  std::function<void()> failCallback, std::string backupObject = "");
  // The start of a request body: an empty JSON object.
  static nlohmann::json GetRequestBaseData() { return nlohmann::json::object(); }

  ServiceStage stage = ServiceStage::LIVE;
  bool isUseBackupServer = false;

 private:
  void OnClickBanner() const;

  BannerData banner_;
};

}  // namespace tapline
