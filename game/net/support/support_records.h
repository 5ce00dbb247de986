#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/net/http/extended_request.h"

namespace tapline {

// Sent as its number, which is also its place in the feedback form's list.
enum class FeedbackType { Others = 0, Bug = 1, NewFeature = 2 };

// One piece of feedback, stamped with this device and this application when made.
struct Feedback {
  std::string userId;
  int type = static_cast<int>(FeedbackType::Others);
  std::string gamePackageId;
  std::string email;
  std::string content;

  Feedback();
  static void Describe(engine::RecordBuilder<Feedback>& r);
};

// The feedback call's body: the feedback alone, without the device fields of other requests.
struct SendFeedbackRequest {
  Feedback feedback;

  static void Describe(engine::RecordBuilder<SendFeedbackRequest>& r);
};

struct SendFeedbackResponse : GeneralResponse {
  std::string id;
  // Shown to the player when the service refused the feedback.
  std::string message;

  static void Describe(engine::RecordBuilder<SendFeedbackResponse>& r);
};

// Subscribes an e-mail address to the game's news.
struct FollowUsRequest : ExtendedRequest {
  std::string email;

  static void Describe(engine::RecordBuilder<FollowUsRequest>& r);
};

struct FollowUsResponse : GeneralResponse {
  bool subscribed = false;

  static void Describe(engine::RecordBuilder<FollowUsResponse>& r);
};

struct SubscribeRequest : ExtendedRequest {
  static void Describe(engine::RecordBuilder<SubscribeRequest>& r);
};

struct UnsubscribeRequest : ExtendedRequest {
  static void Describe(engine::RecordBuilder<UnsubscribeRequest>& r);
};

}  // namespace tapline
