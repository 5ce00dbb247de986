#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/deployment_settings.h"
#include "game/net/get_user_information_request.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/support/support_records.h"

namespace tapline {

// The support service ("supporter" of the deployment): feedback, news by e-mail, subscription, and what
// it knows about this device. Each call ends in one callback, or none while server calls are off; with no
// such service in the deployment a call fails at once (logged once).
class SupporterClient : public RestServiceBase {
 public:
  SupporterClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);

  void GetUserInformation(std::function<void(const GetUserInformationResponse&)> onSuccess,
                          Failed onFailed = {});
  void SendFeedback(const SendFeedbackRequest& request,
                    std::function<void(const SendFeedbackResponse&)> onSuccess, Failed onFailed = {});
  void Unsubscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed = {});
  void Subscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed = {});
  void FollowUs(const FollowUsRequest& request, std::function<void(const FollowUsResponse&)> onSuccess,
                Failed onFailed = {});
};

}  // namespace tapline
