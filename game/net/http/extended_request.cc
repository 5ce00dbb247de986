/*
 * Fills the device fields shared by the requests built on ExtendedRequest and names the base
 * fields of requests and answers. Construction alone reads the device id and package id, so
 * derived requests need not set them.
 */
#include "game/net/http/extended_request.h"

#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"

namespace tapline {

ExtendedRequest::ExtendedRequest()
    : deviceId(engine::Services::Device().DeviceUniqueId()),
      gamePackageId(engine::Application::Identifier()) {}

void ExtendedRequest::Describe(engine::RecordBuilder<ExtendedRequest>& r) {
  r.Field("deviceId", &ExtendedRequest::deviceId)
      .Field("gamePackageId", &ExtendedRequest::gamePackageId)
      .Field("os", &ExtendedRequest::os);
}

void GeneralResponse::Describe(engine::RecordBuilder<GeneralResponse>& r) {
  r.Field("success", &GeneralResponse::success);
}

}  // namespace tapline
