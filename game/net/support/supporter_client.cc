#include "game/net/support/supporter_client.h"

#include <utility>

namespace tapline {
SupporterClient::SupporterClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "SupporterClient", settings, "supporter", "Support service") {}

void SupporterClient::GetUserInformation(std::function<void(const GetUserInformationResponse&)> onSuccess,
                                         Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(onFailed);
  if (!endpoint) return;
  SendRequest<GetUserInformationResponse>(
      httpClient().Get(endpoint->url + "/user-information", TokenHeaders(*endpoint),
                       GetUserInformationRequest().ToQueryParameters()),
      std::move(onSuccess), Adapt(std::move(onFailed)));
}

template <class Request, class Response>
void SupporterClient::Post(const char* path, const Request& request,
                           std::function<void(const Response&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = EndpointFor(onFailed);
  if (!endpoint) return;
  SendRequest<Response>(httpClient().Post(endpoint->url + path, request, TokenHeaders(*endpoint)),
                        std::move(onSuccess), Adapt(std::move(onFailed)));
}

void SupporterClient::SendFeedback(const SendFeedbackRequest& request,
                                   std::function<void(const SendFeedbackResponse&)> onSuccess,
                                   Failed onFailed) {
  Post("/feedback", request, std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::Unsubscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  Post("/unsubscribe", UnsubscribeRequest{}, std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::Subscribe(std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  Post("/subscribe", SubscribeRequest{}, std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::FollowUs(const FollowUsRequest& request,
                               std::function<void(const FollowUsResponse&)> onSuccess, Failed onFailed) {
  Post("/follow-us", request, std::move(onSuccess), std::move(onFailed));
}

}  // namespace tapline
