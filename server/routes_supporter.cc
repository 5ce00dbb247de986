/*
 * Registers the supporter routes and answers them from the store. Each handler sits behind
 * Authorised, and those that take a body parse it first and refuse a bad one before they touch the
 * store. The three subscription routes share one handler, told apart by two flags. Handlers keep a
 * reference to the store, so it has to outlive the registered routes.
 */
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

using Handler = RouteTable::Handler;

// Every support call carries the supporter token in "cloudToken".
RouteTable::Guarded Authorised(Store& store, Handler handler) {
  return RequireToken(store, setting::kSupporterToken, std::move(handler));
}

void UserInformation(Store& store, const httplib::Request& request, httplib::Response& response) {
  const std::string deviceId = request.get_param_value("deviceId");
  if (deviceId.empty()) return Refuse(response, "The request names no device.");
  // An unknown device is no error: a default Subscriber stands in for it and the reply is still a
  // 200.
  const Subscriber subscriber = store.FindSubscriber(deviceId).value_or(Subscriber{});
  ReplyJson(response, 200, {{"email", subscriber.email}, {"subscribed", subscriber.subscribed}});
}

void Feedback(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<FeedbackRecord> feedback = ParseFeedback(request.body);
  // The parser picks the status as well as the text here, while DeviceCall passes the text alone.
  if (!feedback) return Refuse(response, feedback.error, feedback.status);
  const int64_t id = store.AddFeedback(*feedback.value);
  // The id goes out as text, so a reader that keeps numbers as doubles cannot round a large one.
  ReplyJson(response, 200, {{"success", true}, {"id", std::to_string(id)}, {"message", "Thank you!"}});
}

// subscribe, unsubscribe and follow-us: one device's address and subscription.
Handler DeviceCall(Store& store, bool subscribed, bool takesEmail) {
  // The flags are captured by value because the handler outlives this call.
  return [&store, subscribed, takesEmail](const httplib::Request& request, httplib::Response& response) {
    const Parsed<DeviceRequest> device = ParseDeviceRequest(request.body, takesEmail);
    if (!device) return Refuse(response, device.error);
    // Without an address the store gets nullopt, not an empty text, so "none sent" stays distinct
    // from an address.
    store.SaveSubscriber(device.value->deviceId,
                         takesEmail ? std::optional<std::string_view>(device.value->email) : std::nullopt,
                         subscribed);
    nlohmann::json reply = {{"success", true}};
    if (takesEmail) reply["subscribed"] = subscribed;
    ReplyJson(response, 200, reply);
  };
}

}  // namespace

void AddSupporterRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  routes.Get("/supporter/user-information", "/supporter/user-information",
             Authorised(store, [&store](const httplib::Request& request, httplib::Response& response) {
               UserInformation(store, request, response);
             }));
  routes.Post("/supporter/feedback", "/supporter/feedback",
              Authorised(store, [&store](const httplib::Request& request, httplib::Response& response) {
                Feedback(store, request, response);
              }));
  routes.Post("/supporter/subscribe", "/supporter/subscribe",
              Authorised(store, DeviceCall(store, true, false)));
  routes.Post("/supporter/unsubscribe", "/supporter/unsubscribe",
              Authorised(store, DeviceCall(store, false, false)));
  // With both flags true this subscribes the device, saves its address and reports "subscribed" in
  // the reply.
  routes.Post("/supporter/follow-us", "/supporter/follow-us",
              Authorised(store, DeviceCall(store, true, true)));
}

}  // namespace tapline::server
