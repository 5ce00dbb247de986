/*
 * Turns the device fields that ExtendedRequest's constructor filled into query pairs, and maps the
 * answer's two fields, with no inherited success flag.
 */
#include "game/net/get_user_information_request.h"

namespace tapline {

engine::QueryPairs GetUserInformationRequest::ToQueryParameters() const {
  return {{"os", os}, {"deviceId", deviceId}, {"gamePackageId", gamePackageId}};
}

void GetUserInformationResponse::Describe(engine::RecordBuilder<GetUserInformationResponse>& r) {
  r.Field("email", &GetUserInformationResponse::email)
      .Field("subscribed", &GetUserInformationResponse::subscribed);
}

}  // namespace tapline
