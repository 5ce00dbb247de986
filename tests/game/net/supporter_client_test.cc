/*
 * Runs SupporterClient against a local HTTPS server and checks both ends: the request the server
 * saw and the callbacks the caller got. The fixture registers one shared handler for the five
 * supporter paths, starts the server, then builds the client from deployment settings that name
 * the service and its token. Tests steer the next answer through `status_` and `reply_`, make a
 * call, and pump the world with Settled or Step until a callback has been counted. Some tests
 * replace the client with one that has no service or an unreachable address.
 */
#include "game/net/support/supporter_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

constexpr const char* kToken = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// The support service on the HTTPS test server, answering each call with `reply_` and `status_`.
class NetSupporterClient : public testing::ServerClientTest {
 protected:
  // The fake device goes in before the client is built and before any call, because its id is part
  // of what the requests carry.
  NetSupporterClient() {
    device_->uniqueId = "device-9";
    engine::Services::SetDevice(device_);
    // Captures the fixture, not the values, so `status_` and `reply_` are read when a request
    // arrives and a test can change them between calls. It also keeps the raw request target, of
    // which only the latest survives.
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
      target_ = request.target;
      response.status = status_;
      response.set_content(reply_, "application/json");
    };
    tls_->Get("/supporter/user-information", answer);
    for (const char* path :
         {"/supporter/feedback", "/supporter/subscribe", "/supporter/unsubscribe", "/supporter/follow-us"})
      tls_->Post(path, answer);
    StartServers(testing::WithService("supporter", TlsUrl("/supporter"), kToken));
    client_ = std::make_unique<SupporterClient>(engine::Ref<engine::Component>(host_),
                                                DeploymentSettings::Current());
  }

  // Counts the callbacks of one call of each kind while it runs.
  struct Calls {
    int success = 0;
    int failed = 0;
  };
  // The returned callback holds a reference to `calls`, so the Calls object has to outlive the
  // request. Tests therefore wait for the call to settle before their counter goes out of scope.
  template <class Response>
  std::function<void(const Response&)> Count(Calls& calls) {
    return [&calls](const Response&) { ++calls.success; };
  }
  // Returns at the first callback of either kind. A test that must rule out a second one has to
  // step the world further before it reads the counts.
  bool Settled(const Calls& calls) {
    return WaitFor([&] { return calls.success + calls.failed > 0; });
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  std::unique_ptr<SupporterClient> client_;
  int status_ = 200;
  std::string reply_ = R"({"success": true})";
  std::string target_;
};

// GET carries the device data in the query and has no body; each POST carries it as JSON. The key
// order differs too: the query starts with os, while the subscribe body ends with it.
TEST_F(NetSupporterClient, EachCallSendsItsMethodPathQueryBodyAndToken) {
  // Only the query form is escaped; the JSON bodies below use the identifier as it is.
  const std::string package = engine::Url::EscapeQueryValue(engine::Application::Identifier());
  const std::string base = std::string(R"({"deviceId":"device-9","gamePackageId":")") +
                           engine::Application::Identifier() + R"(","os":"android")";
  Feedback feedback;
  // The type travels as its number, 2 in the expected body.
  feedback.type = static_cast<int>(FeedbackType::NewFeature);
  // Capitals in the address and a content of blanks only must arrive unchanged, which shows that
  // the client neither normalises nor rejects them.
  feedback.email = "NOVA@tapline.example";
  feedback.content = "  ";
  FollowUsRequest follow;
  follow.email = "nova@tapline.example";
  struct Row {
    const char* path;
    const char* method;
    std::function<void(Calls&)> call;
    std::string query;
    std::string body;  // compact JSON, keys in the order sent
  };
  const std::vector<Row> rows = {
      {"/supporter/user-information", "GET",
       [&](Calls& c) {
         client_->GetUserInformation(Count<GetUserInformationResponse>(c), [&c] { ++c.failed; });
       },
       "os=android&deviceId=device-9&gamePackageId=" + package, ""},
      {"/supporter/feedback", "POST",
       [&](Calls& c) {
         client_->SendFeedback(SendFeedbackRequest{feedback}, Count<SendFeedbackResponse>(c),
                               [&c] { ++c.failed; });
       },
       "",
       std::string(R"({"feedback":{"userId":"device-9","type":2,"gamePackageId":")") +
           engine::Application::Identifier() + R"(","email":"NOVA@tapline.example","content":"  "}})"},
      {"/supporter/unsubscribe", "POST",
       [&](Calls& c) { client_->Unsubscribe(Count<GeneralResponse>(c), [&c] { ++c.failed; }); }, "",
       base + "}"},
      {"/supporter/subscribe", "POST",
       [&](Calls& c) { client_->Subscribe(Count<GeneralResponse>(c), [&c] { ++c.failed; }); }, "",
       base + "}"},
      {"/supporter/follow-us", "POST",
       [&](Calls& c) { client_->FollowUs(follow, Count<FollowUsResponse>(c), [&c] { ++c.failed; }); }, "",
       base + R"(,"email":"nova@tapline.example"})"},
  };
  // One call at a time, each waited for before the next, since `target_` remembers a single
  // request.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Calls calls;
    row.call(calls);
    ASSERT_TRUE(Settled(calls));
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(calls.failed, 0);
    const auto seen = tls_->SeenAt(row.path);
    // Exactly one request per path, so a repeated send would show here even if the callbacks
    // counted right.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, row.method);
    EXPECT_EQ(seen[0].Header("cloudToken"), kToken);
    // An empty query marks a POST row, which is judged by its body instead.
    if (!row.query.empty()) {
      EXPECT_EQ(target_, std::string(row.path) + "?" + row.query);
      EXPECT_TRUE(seen[0].body.empty());
    } else {
      EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
      // Dumped compact by an order-keeping parse, so the order on the wire is what is compared.
      EXPECT_EQ(nlohmann::ordered_json::parse(seen[0].body).dump(), row.body);
    }
  }
  // Five rows, five requests in all: nothing went to some other path on the side.
  EXPECT_EQ(tls_->Seen().size(), rows.size());
}

// Success here means that the reply could be read, not what it says. A 200 with "success": false
// still calls the success callback, while "maybe" in place of a boolean, an empty body or HTML
// fails. A 404 or 500 fails even with a well-formed body.
TEST_F(NetSupporterClient, OneCallbackPerCallAndOnlyAReadableSuccessCounts) {
  struct Case {
    int status;
    std::string reply;
    bool success;
  };
  for (const Case& c :
       {Case{200, R"({"success": false, "message": "later"})", true}, Case{200, "<html>busy</html>", false},
        Case{200, "", false}, Case{200, R"({"success": "maybe"})", false},
        Case{404, R"({"success": true})", false}, Case{500, R"({"success": true})", false}}) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.reply);
    // Set before the call, because the handler reads both when the request comes in.
    status_ = c.status;
    reply_ = c.reply;
    Calls calls;
    client_->SendFeedback(SendFeedbackRequest{}, Count<SendFeedbackResponse>(calls), [&] { ++calls.failed; });
    ASSERT_TRUE(Settled(calls));
    // Leaves time for a wrong second callback before the exact counts are checked.
    Step(5);
    EXPECT_EQ(calls.success, c.success ? 1 : 0);
    EXPECT_EQ(calls.failed, c.success ? 0 : 1);
  }
}

// The client was built before the switch changes, so the switch has to be looked at on each call
// and not just at construction.
TEST_F(NetSupporterClient, SwitchedOffNothingIsSentAndNoCallbackComesWhileOnTheSendStartsInTheCall) {
  GameConfig::IS_CALL_API_REQUEST = 0;
  Calls calls;
  client_->Subscribe(Count<GeneralResponse>(calls), [&] { ++calls.failed; });
  client_->GetUserInformation(Count<GetUserInformationResponse>(calls), [&] { ++calls.failed; });
  // Neither callback comes, so there is nothing to wait for; a fixed number of steps stands in for
  // Settled.
  Step(30);
  EXPECT_EQ(calls.success + calls.failed, 0);
  EXPECT_TRUE(tls_->Seen().empty());

  GameConfig::IS_CALL_API_REQUEST = 1;
  client_->Subscribe(Count<GeneralResponse>(calls), [&] { ++calls.failed; });
  // No Step lies between the call and this check, so the active request can only have been started
  // inside Subscribe.
  EXPECT_EQ(world_->Service<engine::NetworkSystem>().ActiveCount(), 1u) << "sent before the call returned";
  ASSERT_TRUE(Settled(calls));
}

TEST_F(NetSupporterClient, WithoutTheServiceInTheDeploymentACallFailsAtOnce) {
  // Default settings name no supporter service, so there is no address to send to.
  client_ = std::make_unique<SupporterClient>(engine::Ref<engine::Component>(host_), DeploymentSettings{});
  Calls calls;
  client_->FollowUs(FollowUsRequest{}, Count<FollowUsResponse>(calls), [&] { ++calls.failed; });
  // Checked without a Step: the failure callback runs before FollowUs returns.
  EXPECT_EQ(calls.failed, 1);
  // No failure callback is given here, and the failing call has to cope with that.
  client_->GetUserInformation(Count<GetUserInformationResponse>(calls));
  Step(5);
  EXPECT_EQ(calls.success, 0);
  EXPECT_TRUE(tls_->Seen().empty());
}

TEST_F(NetSupporterClient, AConnectionFailureCallsTheFailureOnce) {
  // Port 1 on localhost is expected to have no listener, so the connection fails and no HTTP
  // status ever exists.
  client_ = std::make_unique<SupporterClient>(
      engine::Ref<engine::Component>(host_),
      testing::WithService("supporter", "https://localhost:1/supporter", kToken));
  Calls calls;
  client_->Unsubscribe(Count<GeneralResponse>(calls), [&] { ++calls.failed; });
  ASSERT_TRUE(Settled(calls));
  Step(5);
  EXPECT_EQ(calls.failed, 1);
  EXPECT_EQ(calls.success, 0);
}

}  // namespace
}  // namespace tapline
