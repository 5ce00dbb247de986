/*
 * Binds the news sign-up's fields to their record names, on top of those inherited from the base
 * records.
 */
#include "game/net/follow_us_request.h"

namespace tapline {

void FollowUsRequest::Describe(engine::RecordBuilder<FollowUsRequest>& r) {
  r.Inherit<ExtendedRequest>().Field("email", &FollowUsRequest::email);
}

void FollowUsResponse::Describe(engine::RecordBuilder<FollowUsResponse>& r) {
  r.Inherit<GeneralResponse>().Field("subscribed", &FollowUsResponse::subscribed);
}

}  // namespace tapline
