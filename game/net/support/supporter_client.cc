/*
 * Turns each operation of the support service into one GET or POST through RestServiceBase, which
 * gets the path, the data and both callbacks. The client keeps no state of its own, so an
 * operation is fully described by its path and its answer type.
 */
#include "game/net/support/supporter_client.h"

#include <utility>

namespace tapline {
SupporterClient::SupporterClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "SupporterClient", settings, "supporter", "Support service") {}

void SupporterClient::GetUserInformation(std::function<void(const GetUserInformationResponse&)> onSuccess,
                                         Failed onFailed) {
  // A GET has no body here, so the request record travels as query parameters.
  GetFromService<GetUserInformationResponse>("/user-information",
                                             GetUserInformationRequest().ToQueryParameters(),
                                             std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::SendFeedback(const SendFeedbackRequest& request,
                                   std::function<void(const SendFeedbackResponse&)> onSuccess,
                                   Failed onFailed) {
  // The answer type is named explicitly because it appears only in the callback's signature, while
  // the body's type follows from the argument.
  PostToService<SendFeedbackResponse>("/feedback", request, std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::Unsubscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  // Nothing comes from the caller: a freshly made record is the body, and the answer is read as
  // the plain GeneralResponse.
  PostToService<GeneralResponse>("/unsubscribe", UnsubscribeRequest{}, std::move(onSuccess),
                                 std::move(onFailed));
}

void SupporterClient::Subscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  PostToService<GeneralResponse>("/subscribe", SubscribeRequest{}, std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::FollowUs(const FollowUsRequest& request,
                               std::function<void(const FollowUsResponse&)> onSuccess, Failed onFailed) {
  PostToService<FollowUsResponse>("/follow-us", request, std::move(onSuccess), std::move(onFailed));
}

}  // namespace tapline
