#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "game/net/follow_us_request.h"
#include "game/net/get_user_information_request.h"

namespace tapline {

// The support service: what it knows about this device, and the news subscription by e-mail. Nothing is
// sent while server calls are off (GameConfig::IS_CALL_API_REQUEST below 1) or no address is set; that,
// like every other failure (no answer, an answer that cannot be read whole), calls `failed` (when given)
// and never `done`, so a caller waiting on an answer always gets one.
class SupporterClient {
 public:
  // Requests run as routines of `host`, so they end with it.
  explicit SupporterClient(engine::Ref<engine::Component> host) : host_(host) {}

  // The service's base address (its path ends in "/supporter"); a setting of the deployment.
  std::string baseUrl;
  // Sent as "cloudToken", only over https to the host of `baseUrl`; never logged.
  std::string accessToken;

  void GetUserInformation(std::function<void(const GetUserInformationResponse&)> done,
                          std::function<void()> failed = {});
  void FollowUs(const FollowUsRequest& request, std::function<void(const FollowUsResponse&)> done,
                std::function<void()> failed = {});

  // What a call does with the body of an answer: `done` with the whole record, else `failed`.
  static void DeliverUserInformation(std::string_view body,
                                     const std::function<void(const GetUserInformationResponse&)>& done,
                                     const std::function<void()>& failed);
  static void DeliverFollowUs(std::string_view body, const std::function<void(const FollowUsResponse&)>& done,
                              const std::function<void()>& failed);

 private:
  // The host to run on, or null (logged) when nothing may be sent.
  engine::Component* SendingHost(const char* what) const;

  engine::Ref<engine::Component> host_;
};

}  // namespace tapline
