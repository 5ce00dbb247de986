/*
 * Posts JSON asks to the server's callback address and checks which stored reply, or which
 * refusal, comes back. Key, credential and secret are read from the running server and put
 * together into an address, so a test can spoil one part and keep the rest valid. Replies are
 * stored under a function name, and an ask picks one by setting the member of that name to true.
 * The last test holds the seeded reply against its copy under the file path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

class CallbackRoutesTest : public ReferenceServerTest {
 protected:
  // The callback address as the backend's client builds it: the api key as the host's first label and
  // the path's first segment.
  std::string CallbackUrl(const std::string& stage, const std::string& apiKey, const std::string& credential,
                          const std::string& secret) {
    // For key "k", stage "LIVE", credential "c" and secret "s" the host is k.LIVE.localhost and
    // the path /callback/k/c/s. The key goes into both places, so a wrong one is wrong in both.
    return server_->UrlAt(apiKey + "." + stage + ".localhost",
                          "/callback/" + apiKey + "/" + credential + "/" + secret);
  }

  WebRequest Call(const std::string& url, const std::string& body) {
    WebRequest request = WebRequest::Post(url, body, "application/json;charset=utf-8");
    // Run is expected to succeed for refusals too; it tells that an answer came, and the status is
    // left to the caller.
    EXPECT_TRUE(Run(request));
    return request;
  }

  std::string Key() { return server_->Callback()["apiKey"]; }
  std::string Credential() { return server_->Callback()["credential"]; }
  std::string Secret() { return server_->Callback()["secret"]; }
};

// The members beside the function name hold strings, not true, so they can't be taken for the
// function.
constexpr const char* kBannerAsk =
    R"({"get_banner_ads": true, "gameId": "com.tapline.game.Android", "adsId": "home"})";

TEST_F(CallbackRoutesTest, TheStoredReplyOfTheNamedFunctionComesBackOnTheCallbackHosts) {
  const std::string reply = R"({"list": [{"adsId": "home", "url": "https://store.tapline.example/drift"}]})";
  server_->SetCallbackReply("get_banner_ads", reply);
  // The address is handed out as a template: {api_key} stays in it for the client to fill in.
  EXPECT_EQ(server_->Callback()["url"],
            "https://{api_key}.LIVE.localhost:" + std::to_string(server_->Port()));
  for (const char* stage : {"LIVE", "PREVIEW"}) {
    WebRequest answered = Call(CallbackUrl(stage, Key(), Credential(), Secret()), kBannerAsk);
    ASSERT_EQ(answered.Outcome(), RequestOutcome::Success) << stage << ": " << answered.ErrorText();
    EXPECT_EQ(answered.Text(), reply) << stage;
  }
  // The function is whichever member is true, wherever it stands.
  server_->SetCallbackReply("get_news", R"({"news": []})");
  // A false get_banner_ads stands before the true member, so taking the first function name found
  // would return the wrong reply.
  WebRequest news = Call(CallbackUrl("LIVE", Key(), Credential(), Secret()),
                         R"({"gameId": "g", "get_banner_ads": false, "get_news": true})");
  EXPECT_EQ(news.Text(), R"({"news": []})");
  // The callback path's secret never reaches the request record.
  for (const server::SeenRequest& seen : server_->Data().SeenRequests()) EXPECT_EQ(seen.path, "/callback");
}

// Each wrong row differs in one respect: a longer key, another credential, a secret short of its
// first character, a secret of other text, and key and credential swapped. No reply is stored
// here, so the asks meet the seeded one.
TEST_F(CallbackRoutesTest, AnyWrongKeyIsForbiddenAndAnUnknownFunctionIsNotFound) {
  const struct {
    std::string key, credential, secret;
  } wrong[] = {
      {Key() + "x", Credential(), Secret()},     {Key(), "other-credential", Secret()},
      {Key(), Credential(), Secret().substr(1)}, {Key(), Credential(), std::string(32, 'A')},
      {Credential(), Key(), Secret()},
  };
  for (const auto& w : wrong) {
    WebRequest refused = Call(CallbackUrl("LIVE", w.key, w.credential, w.secret), kBannerAsk);
    EXPECT_EQ(refused.StatusCode(), 403) << w.key << "/" << w.credential;
    EXPECT_EQ(refused.Text().find("list"), std::string::npos) << "no reply passes a wrong key";
  }
  // An object that names no function with a reply gives 404, whether the name is unknown, set to
  // false or absent. A body that isn't a JSON object gives 400.
  const struct {
    const char* body;
    long status;
  } asks[] = {
      {R"({"get_player_mail": true})", 404},
      {R"({"get_banner_ads": false})", 404},
      {R"({})", 404},
      {R"(not json)", 400},
      {R"(["get_banner_ads"])", 400},
  };
  for (const auto& ask : asks) {
    WebRequest answered = Call(CallbackUrl("LIVE", Key(), Credential(), Secret()), ask.body);
    EXPECT_EQ(answered.StatusCode(), ask.status) << ask.body;
    if (ask.status == 404) {
      EXPECT_NE(answered.Text().find("No have function"), std::string::npos) << ask.body;
    }
  }
}

TEST_F(CallbackRoutesTest, TheBackupStoreServesTheSeededBannerList) {
  WebRequest backup = Get("/files/ads_master.json");
  ASSERT_EQ(backup.Outcome(), RequestOutcome::Success) << backup.ErrorText();
  const nlohmann::json list = nlohmann::json::parse(backup.Text(), nullptr, false);
  // A body that failed to parse contains nothing, so the test stops here and prints the text.
  ASSERT_TRUE(list.contains("list")) << backup.Text();
  EXPECT_FALSE(list["list"].empty());
  WebRequest callback = Call(CallbackUrl("LIVE", Key(), Credential(), Secret()), kBannerAsk);
  // Parsed values are compared, so spacing and member order may differ between the two. A callback
  // reply without "list" would give null and not match.
  EXPECT_EQ(nlohmann::json::parse(callback.Text(), nullptr, false)["list"], list["list"])
      << "the seeded callback reply and its backup copy agree";
}

}  // namespace
}  // namespace tapline::testing
