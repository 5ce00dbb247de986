#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;
using server::RouteBehaviour;

using RouteBehaviourTest = ReferenceServerTest;

constexpr std::string_view kBody = "0123456789abcdefghij";

TEST_F(RouteBehaviourTest, StoredRecordsMakeARouteFailEmptyOrCut) {
  server_->PutFile("song.ogg", kBody);
  const struct {
    const char* route;
    RouteBehaviour behaviour;
    RequestOutcome outcome;
    long status;
    std::string body;
  } cases[] = {
      {"/files/song.ogg", {.status = 503}, RequestOutcome::ProtocolError, 503, ""},
      {"/files", {.status = 500}, RequestOutcome::ProtocolError, 500, ""},  // a parent covers its files
      {"/", {.status = 502}, RequestOutcome::ProtocolError, 502, ""},
      // The announced digest is the file's: the empty body does not match it.
      {"/files/song.ogg", {.emptyBody = true}, RequestOutcome::DataProcessingError, 200, ""},
      {"/files/song.ogg", {.cutAfterBytes = 7}, RequestOutcome::ConnectionError, 0, ""},
      {"/files/song.ogg", {.cutAfterBytes = 0}, RequestOutcome::ConnectionError, 0, ""},
      {"/files/song.ogg",
       {.cutAfterBytes = 20},
       RequestOutcome::Success,
       200,
       std::string(kBody)},  // nothing cut
      {"/files/other.ogg",
       {.status = 500},
       RequestOutcome::Success,
       200,
       std::string(kBody)},  // not this file
  };
  for (const auto& c : cases) {
    server_->SetRouteBehaviour(c.route, c.behaviour);
    WebRequest fetched = Get("/files/song.ogg");
    EXPECT_EQ(fetched.Outcome(), c.outcome) << c.route << ": " << fetched.ErrorText();
    EXPECT_EQ(fetched.StatusCode(), c.status) << c.route;
    if (c.outcome == RequestOutcome::Success) {
      EXPECT_EQ(fetched.Text(), c.body) << c.route;
    }
    if (c.status >= 400) {
      EXPECT_EQ(nlohmann::json::parse(fetched.Text(), nullptr, false)["success"], false) << "an error body";
      EXPECT_FALSE(fetched.ResponseHeader("ETag")) << "no tag of a file it did not send";
    }
    server_->ClearRouteBehaviour(c.route);
  }
  EXPECT_EQ(Get("/files/song.ogg").Text(), kBody) << "cleared records leave the route as it was";
}

TEST_F(RouteBehaviourTest, ASlowRouteOutlastsAShortTimeoutButNotALongOne) {
  server_->SetRouteBehaviour("/remote-config", {.delayMs = 800});
  WebRequest impatient = WebRequest::Get(server_->Url("/remote-config"));
  impatient.SetTimeout(0.2);
  ASSERT_TRUE(Run(impatient));
  EXPECT_EQ(impatient.Outcome(), RequestOutcome::ConnectionError);

  WebRequest patient = WebRequest::Get(server_->Url("/remote-config"));
  patient.SetTimeout(5);
  ASSERT_TRUE(Run(patient));
  EXPECT_EQ(patient.Outcome(), RequestOutcome::Success) << patient.ErrorText();
  EXPECT_TRUE(nlohmann::json::parse(patient.Text(), nullptr, false).contains("MULTI_CONFIG"));

  WebRequest other = Get("/ping");
  EXPECT_EQ(other.Outcome(), RequestOutcome::Success) << "other routes are not slowed";
}

TEST_F(RouteBehaviourTest, ACombinedRecordForcesTheStatusWithNoBody) {
  server_->SetRouteBehaviour("/supporter", {.status = 500, .emptyBody = true});
  WebRequest posted = PostJson("/supporter/feedback", "{}", server_->Token("supporter"));
  EXPECT_EQ(posted.StatusCode(), 500);
  EXPECT_EQ(posted.Text(), "");
}

}  // namespace
}  // namespace tapline::testing
