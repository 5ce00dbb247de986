/*
 * Drives the supporter routes of the test server over HTTP and checks both the replies and what
 * the server has stored afterwards. The fixture adds a token helper, a GET helper and a JSON
 * reader to the base fixture, and the tests post through PostJson with the constants below. One
 * test walks a device through accepted calls whose results build on one another. The other two
 * send refused calls, for a bad token and for a bad body, and end by checking that no feedback and
 * no subscriber was kept.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/request_parsing.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

class SupporterRoutesTest : public ReferenceServerTest {
 protected:
  std::string Token() { return server_->Token("supporter"); }

  // Sends the GET and returns the finished request, so the caller can look at status and body. An
  // empty token leaves the header out altogether, which is how the refusal test makes a call with
  // no credentials.
  WebRequest UserInformation(const std::string& query, const std::string& token) {
    WebRequest request = WebRequest::Get(server_->Url("/supporter/user-information?" + query));
    if (!token.empty()) {
      EXPECT_TRUE(request.SetSecretHeader("cloudToken", token, engine::HostPolicy{"localhost"}));
    }
    // Run has to give true for refused calls too, since the tests below use this helper for
    // answers of 401 and 400. The checks here are EXPECT because ASSERT needs a function that
    // returns void.
    EXPECT_TRUE(Run(request));
    return request;
  }

  // The false turns parse exceptions off: a body that is not JSON becomes a discarded value, which
  // equals no expected object, so a comparison fails instead of throwing.
  static nlohmann::json Json(const WebRequest& request) {
    return nlohmann::json::parse(request.Text(), nullptr, false);
  }
};

// The %20 stands for the space in "dev one", so this query names the same device as the bodies
// below. The first test also compares this text undecoded with what the server recorded.
constexpr const char* kQuery = "os=android&deviceId=dev%20one&gamePackageId=com.tapline.game";
// Of the two subscriber bodies this is the one that carries an address; kDevice relies on the
// address having been stored earlier.
constexpr const char* kFollowUs =
    R"({"deviceId": "dev one", "gamePackageId": "com.tapline.game", "os": "android", "email": "mira@tapline.example"})";
constexpr const char* kDevice =
    R"({"deviceId": "dev one", "gamePackageId": "com.tapline.game", "os": "android"})";
constexpr const char* kFeedback =
    R"({"feedback": {"userId": "dev one", "type": 1, "gamePackageId": "com.tapline.game", "email": "mira@tapline.example", "content": "The second lane skips a beat."}})";

// The calls share one server and one device, so their order is part of the test: each expected
// answer depends on the calls before it.
TEST_F(SupporterRoutesTest, EachCallArrivesAsSentAndChangesWhatTheServiceKnows) {
  EXPECT_EQ(Json(UserInformation(kQuery, Token())), (nlohmann::json{{"email", ""}, {"subscribed", false}}))
      << "an unknown device";

  // Follow-us stores the address and subscribes, unsubscribe clears the flag but keeps the
  // address, and subscribe sets the flag again without sending the address. Moving a row would
  // make the informationAfter values wrong.
  const struct {
    const char* path;
    const char* body;
    nlohmann::json reply;
    nlohmann::json informationAfter;
  } calls[] = {
      {"/supporter/follow-us",
       kFollowUs,
       {{"success", true}, {"subscribed", true}},
       {{"email", "mira@tapline.example"}, {"subscribed", true}}},
      {"/supporter/unsubscribe",
       kDevice,
       {{"success", true}},
       {{"email", "mira@tapline.example"}, {"subscribed", false}}},
      {"/supporter/subscribe",
       kDevice,
       {{"success", true}},
       {{"email", "mira@tapline.example"}, {"subscribed", true}}},
  };
  for (const auto& call : calls) {
    WebRequest posted = PostJson(call.path, call.body, Token());
    // Stops the test at the first failed post, because the later rows assume that this one took
    // effect.
    ASSERT_EQ(posted.Outcome(), RequestOutcome::Success) << call.path << ": " << posted.Text();
    EXPECT_EQ(Json(posted), call.reply) << call.path;
    // This read also lands in the server's record of calls, which is why the expected list further
    // down has a GET after every POST of the table.
    EXPECT_EQ(Json(UserInformation(kQuery, Token())), call.informationAfter) << "after " << call.path;
  }

  WebRequest feedback = PostJson("/supporter/feedback", kFeedback, Token());
  ASSERT_EQ(feedback.Outcome(), RequestOutcome::Success) << feedback.Text();
  const nlohmann::json reply = Json(feedback);
  EXPECT_EQ(reply["success"], true);
  EXPECT_FALSE(reply["id"].get<std::string>().empty());
  const std::vector<server::FeedbackRecord> stored = server_->Data().Feedback();
  // Must hold before stored[0] is read below.
  ASSERT_EQ(stored.size(), 1u);
  // The body calls this value userId; the record holds it as deviceId, the same id the subscriber
  // routes use.
  EXPECT_EQ(stored[0].deviceId, "dev one");
  EXPECT_EQ(stored[0].type, 1);
  EXPECT_EQ(stored[0].packageId, "com.tapline.game");
  EXPECT_EQ(stored[0].email, "mira@tapline.example");
  EXPECT_EQ(stored[0].content, "The second lane skips a beat.");
  // The body sends no time, so a positive value has to come from the server.
  EXPECT_GT(stored[0].receivedAt, 0);

  // The server keeps every call as it came: method, route, raw query, body.
  std::vector<server::SeenRequest> expected = {{"GET", "/supporter/user-information", kQuery, ""}};
  // With three rows the list grows to eight entries: the first GET, three pairs of POST and GET,
  // and the feedback POST. A request added anywhere above needs an entry here as well.
  for (const auto& call : calls) {
    expected.push_back({"POST", call.path, "", call.body});
    expected.push_back({"GET", "/supporter/user-information", kQuery, ""});
  }
  expected.push_back({"POST", "/supporter/feedback", "", kFeedback});
  const std::vector<server::SeenRequest> seen = server_->Data().SeenRequests();
  // Equal sizes are needed before the loop, which indexes expected by positions in seen.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].method, expected[i].method) << i;
    EXPECT_EQ(seen[i].path, expected[i].path) << i;
    EXPECT_EQ(seen[i].query, expected[i].query) << i;
    EXPECT_EQ(seen[i].body, expected[i].body) << i;
  }
}

// Four tokens with five calls each make twenty refused calls, and the storage is checked once
// after all of them.
TEST_F(SupporterRoutesTest, AMissingOrWrongTokenIsRefusedBeforeAnythingIsStored) {
  const std::string wrongTokens[] = {
      "",                                      // no header at all
      server_->Token("clientData"),            // another service's token
      "00000000-0000-4000-8000-000000000000",  // the right form, the wrong value
      Token().substr(0, 35),                   // one character short
  };
  for (const std::string& token : wrongTokens) {
    WebRequest information = UserInformation(kQuery, token);
    EXPECT_EQ(information.StatusCode(), 401) << token;
    EXPECT_EQ(Json(information)["success"], false);
    // The same body goes to follow-us in the first test and is accepted there, so on that route
    // the refusal here comes from the token and not from the body.
    for (const char* path : {"/supporter/follow-us", "/supporter/subscribe", "/supporter/unsubscribe"}) {
      WebRequest posted = PostJson(path, kFollowUs, token);
      // An answer of 401 counts as a ProtocolError outcome, and its body is still readable as
      // JSON.
      EXPECT_EQ(posted.Outcome(), RequestOutcome::ProtocolError) << path;
      EXPECT_EQ(posted.StatusCode(), 401) << path;
      EXPECT_EQ(Json(posted)["success"], false) << path;
    }
    EXPECT_EQ(PostJson("/supporter/feedback", kFeedback, token).StatusCode(), 401);
  }
  EXPECT_TRUE(server_->Data().Feedback().empty());
  EXPECT_FALSE(server_->Data().FindSubscriber("dev one"));
}

// Every call here carries the right token, so a refusal concerns the content: 400 for the table
// and the query without a device, 413 for text that is too long.
TEST_F(SupporterRoutesTest, MalformedBodiesAreRefusedWithAMessageAndStoreNothing) {
  const std::string longId(129, 'd');
  // 250 letters and the 16 characters of "@tapline.example" make an address of 266 characters.
  const std::string longAddress = std::string(250, 'm') + "@tapline.example";
  // Both builders paste their arguments into the JSON text without escaping, so an argument with a
  // quote or a backslash would change the structure of the body.
  const auto feedback = [](const std::string& userId, const std::string& email) {
    return R"({"feedback": {"userId": ")" + userId + R"(", "type": 0, "email": ")" + email +
           R"(", "content": "text"}})";
  };
  const auto follow = [](const std::string& deviceId, const std::string& email) {
    return R"({"deviceId": ")" + deviceId + R"(", "email": ")" + email + R"("})";
  };
  const struct {
    const char* path;
    std::string body;
  } cases[] = {
      {"/supporter/feedback", "not json"},
      {"/supporter/feedback", R"({"feedback": {"userId": "dev one", "type": 0, "content": "no address"}})"},
      {"/supporter/feedback", feedback("dev one", "mira@tapline")},
      {"/supporter/feedback", feedback("dev one", "mira..s@tapline.example")},
      {"/supporter/feedback", feedback("dev one", "mira@-tapline.example")},
      {"/supporter/feedback", feedback("dev one", longAddress)},
      {"/supporter/feedback", feedback(longId, "mira@tapline.example")},
      {"/supporter/follow-us", follow("dev one", "mira@tapline.")},
      {"/supporter/follow-us", follow("dev one", " mira@tapline.example")},
      {"/supporter/follow-us", follow(longId, "mira@tapline.example")},
      {"/supporter/subscribe", R"({"deviceId": ")" + longId + R"("})"},
      {"/supporter/feedback", R"({"userId": "dev one", "content": "flat, not inside feedback"})"},
      {"/supporter/feedback",
       R"({"feedback": {"userId": "dev one", "type": "1", "content": "type as text"}})"},
      {"/supporter/feedback", R"({"feedback": {"userId": "dev one", "type": 7, "content": "no such type"}})"},
      {"/supporter/feedback", R"({"feedback": {"userId": "dev one", "type": 0, "content": ""}})"},
      {"/supporter/feedback", R"({"feedback": {"type": 0, "content": "from nobody"}})"},
      {"/supporter/follow-us", kDevice},
      {"/supporter/follow-us", R"({"deviceId": "dev one", "email": "no address"})"},
      {"/supporter/subscribe", R"({"gamePackageId": "com.tapline.game"})"},
      {"/supporter/unsubscribe", R"([1, 2])"},
  };
  // EXPECT lets the loop go on after a failure, and the body in the message tells which row it
  // was.
  for (const auto& c : cases) {
    WebRequest posted = PostJson(c.path, c.body, Token());
    EXPECT_EQ(posted.StatusCode(), 400) << c.path << " " << c.body;
    const nlohmann::json reply = Json(posted);
    EXPECT_EQ(reply["success"], false) << c.body;
    EXPECT_FALSE(reply["message"].get<std::string>().empty()) << c.body;
  }
  // One byte above the server's limit, taken from its own constant so that the test follows a
  // change of the limit. The expected status is 413 here, not the 400 of the table.
  const std::string longText(server::kMaxFeedbackBytes + 1, 'x');
  EXPECT_EQ(PostJson("/supporter/feedback",
                     R"({"feedback": {"userId": "dev one", "email": "mira@tapline.example", "content": ")" +
                         longText + R"("}})",
                     Token())
                .StatusCode(),
            413);
  EXPECT_EQ(UserInformation("os=android&gamePackageId=com.tapline.game", Token()).StatusCode(), 400)
      << "no device id";
  // Checked after all the refused calls together, so a failure here does not tell which of them
  // stored something.
  EXPECT_TRUE(server_->Data().Feedback().empty());
  EXPECT_FALSE(server_->Data().FindSubscriber("dev one"));
}

}  // namespace
}  // namespace tapline::testing
