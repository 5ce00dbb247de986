#include "game/net/support/supporter_client.h"

#include <utility>

#include "engine/core/log.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

constexpr const char* kService = "supporter";

RestServiceBase::Failure Adapt(SupporterClient::Failed onFailed) {
  if (!onFailed) return {};
  return [onFailed = std::move(onFailed)](const RequestError&) { onFailed(); };
}

}  // namespace

SupporterClient::SupporterClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "SupporterClient", {settings.Service(kService)}) {
  if (const ServiceEndpoint* endpoint = settings.Service(kService)) endpoint_ = *endpoint;
}

const ServiceEndpoint* SupporterClient::Endpoint(const Failed& onFailed) {
  if (GameConfig::IS_CALL_API_REQUEST < 1) return nullptr;
  if (endpoint_) return &*endpoint_;
  if (!reportedMissing_)
    engine::Log::Warning("Support service unreachable: the deployment names no server for it");
  reportedMissing_ = true;
  if (onFailed) engine::Guarded("SupporterClient", onFailed);
  return nullptr;
}

void SupporterClient::GetUserInformation(std::function<void(const GetUserInformationResponse&)> onSuccess,
                                         Failed onFailed) {
  const ServiceEndpoint* endpoint = Endpoint(onFailed);
  if (!endpoint) return;
  SendRequest<GetUserInformationResponse>(
      httpClient().Get(endpoint->url + "/user-information", TokenHeaders(*endpoint),
                       GetUserInformationRequest().ToQueryParameters()),
      std::move(onSuccess), Adapt(std::move(onFailed)));
}

template <class Request, class Response>
void SupporterClient::Post(const char* path, const Request& request,
                           std::function<void(const Response&)> onSuccess, Failed onFailed) {
  const ServiceEndpoint* endpoint = Endpoint(onFailed);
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
