/*
 * Names the fields of the support service's records for the engine's record builder, and stamps
 * new feedback with its origin. Records built on a shared base take over that base's fields first
 * and then add their own.
 */
#include "game/net/support/support_records.h"

#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"

namespace tapline {

// Asks the device service, so services must be up before a Feedback is made, also as the member of
// a SendFeedbackRequest.
Feedback::Feedback()
    : userId(engine::Services::Device().DeviceUniqueId()), gamePackageId(engine::Application::Identifier()) {}

void Feedback::Describe(engine::RecordBuilder<Feedback>& r) {
  r.Field("userId", &Feedback::userId)
      .Field("type", &Feedback::type)
      .Field("gamePackageId", &Feedback::gamePackageId)
      .Field("email", &Feedback::email)
      .Field("content", &Feedback::content);
}

// The feedback stays nested under one member instead of being spread over the body.
void SendFeedbackRequest::Describe(engine::RecordBuilder<SendFeedbackRequest>& r) {
  r.Field("feedback", &SendFeedbackRequest::feedback);
}

void SendFeedbackResponse::Describe(engine::RecordBuilder<SendFeedbackResponse>& r) {
  r.Inherit<GeneralResponse>()
      .Field("id", &SendFeedbackResponse::id)
      .Field("message", &SendFeedbackResponse::message);
}

void FollowUsRequest::Describe(engine::RecordBuilder<FollowUsRequest>& r) {
  r.Inherit<ExtendedRequest>().Field("email", &FollowUsRequest::email);
}

void FollowUsResponse::Describe(engine::RecordBuilder<FollowUsResponse>& r) {
  r.Inherit<GeneralResponse>().Field("subscribed", &FollowUsResponse::subscribed);
}

// No fields of its own: the inherited ones are the whole body.
void SubscribeRequest::Describe(engine::RecordBuilder<SubscribeRequest>& r) {
  r.Inherit<ExtendedRequest>();
}

void UnsubscribeRequest::Describe(engine::RecordBuilder<UnsubscribeRequest>& r) {
  r.Inherit<ExtendedRequest>();
}

}  // namespace tapline
