/*
 * Checks the banner-ads exchange at three depths: the functions that build the callback URL and
 * parse a reply, GetRequest on a live component, and the game-level RQGetAdsData. The networked
 * tests use a local HTTPS server whose callback status and reply are fixture fields, so a test can
 * change the answer between requests. Start() has to run before any request, because it puts the
 * server's port into the settings and creates the component. Answers arrive through callbacks
 * while the world steps, so the tests wait for one before reading what the server recorded.
 */
#include "game/net/gs_rest_api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/gs_helper.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

// The route and the client settings are built from these same constants, so a wrong path part
// reaches no route. The log test searches for the key and the secret, so both must be strings that
// no ordinary message contains.
constexpr const char* kApiKey = "k3yK3yk3yK3y";
constexpr const char* kCredential = "device";
constexpr const char* kSecret = "s3cr3ts3cr3ts3cr3ts3cr3ts3cr3t00";

TEST(NetGSRestApiEndpoint, TheKeyLeadsTheHostAndThePathAndTheStageIsTheSecondLabel) {
  const CallbackSettings settings{"https://{api_key}.LIVE.backend.example:8443", "KEY", "cred", "sec"};
  EXPECT_EQ(GSRestAPI::EndpointUrl(settings, ServiceStage::LIVE),
            "https://KEY.LIVE.backend.example:8443/callback/KEY/cred/sec");
  // The same settings serve both stages: LIVE in the configured host gives way to PREVIEW, while
  // the port and the path stay.
  EXPECT_EQ(GSRestAPI::EndpointUrl(settings, ServiceStage::PREVIEW),
            "https://KEY.PREVIEW.backend.example:8443/callback/KEY/cred/sec");
  // A host of one label has no second label to hold the stage, and this one has no {api_key} slot
  // either.
  EXPECT_EQ(GSRestAPI::EndpointUrl({"https://backend", "KEY", "c", "s"}, ServiceStage::LIVE), "");
}

TEST(NetBannerReply, EmptyNoFunctionEmptyObjectAndUnreadableRepliesHoldNoList) {
  for (const char* reply :
       {"", "{}", R"({"error": "No have function get_banner_ads"})", "<html>", R"({"list": 3})"})
    EXPECT_FALSE(GSHelper::ReadBannerReply(reply).has_value()) << reply;
  auto list =
      GSHelper::ReadBannerReply(R"({"list": [{"gameId": "g", "adsId": "a", "week": "Week Nimbus"}]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->list.size(), 1u);
  EXPECT_EQ(list->list[0].week, "Week Nimbus");
}

// The backend callback and the file store on one HTTPS server whose certificate names every host of the
// form "<key>.LIVE.localhost".
class NetGSRestApi : public testing::ServerClientTest {
 protected:
  NetGSRestApi() {
    std::filesystem::create_directories(folder_.Path() / "wild");
    // The file store's host, files.LIVE.localhost, fits the pattern too, so one certificate covers
    // both services.
    wildcard_ = engine::testing::TestCertificate::Generate(folder_.Path() / "wild", "*.LIVE.localhost");
    tls_ = std::make_unique<engine::testing::HttpTestServer>(wildcard_);
    certificate_ = wildcard_;
    // The handler reads the status and reply fields at each request, on one of httplib's worker
    // threads, so change them only while no request is under way.
    tls_->Post(std::string("/callback/") + kApiKey + "/" + kCredential + "/" + kSecret,
               [this](const httplib::Request&, httplib::Response& response) {
                 response.status = callbackStatus_;
                 response.set_content(callbackReply_, "application/json");
               });
    tls_->Get("/files/ads_master.json", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"list": [{"gameId": "g", "adsId": "backup"}]})", "application/json");
    });
    DeploymentSettings settings;
    settings.filesUrl = "https://files.LIVE.localhost:{port}/files";
    settings.callback =
        CallbackSettings{"https://{api_key}.LIVE.localhost:{port}", kApiKey, kCredential, kSecret};
    settings_ = settings;
  }
  void Start() {
    ASSERT_TRUE(tls_->Start());
    const std::string port = std::to_string(tls_->Port());
    // The port is known only once the server runs, so both URLs are completed here, before
    // StartServers takes the settings. Each must contain {port}: replace throws when find returns
    // npos.
    for (std::string* url : {&settings_.filesUrl, &settings_.callback->url})
      url->replace(url->find("{port}"), 6, port);
    StartServers(settings_);
    api_ = engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
  }

  engine::testing::TestCertificate wildcard_;
  DeploymentSettings settings_;
  GSRestAPI* api_ = nullptr;
  int callbackStatus_ = 200;
  std::string callbackReply_ = R"({"list": [{"gameId": "g", "adsId": "live"}]})";
};

TEST_F(NetGSRestApi, TheBackupStoreServesOnlyWhenChosenAndARequestNamesAnObject) {
  Start();
  struct Case {
    bool useBackup;
    const char* object;
    const char* reached;
  };
  // The backup is reached only with the flag set and an object named; either one missing sends the
  // request to the callback.
  for (const Case& c :
       {Case{true, "ads_master.json", "GET /files/ads_master.json"}, Case{true, "", "POST /callback/"},
        Case{false, "ads_master.json", "POST /callback/"}}) {
    SCOPED_TRACE(std::string(c.useBackup ? "backup " : "live ") + c.object);
    api_->isUseBackupServer = c.useBackup;
    std::optional<std::string> reply;
    int failed = 0;
    api_->GetRequest(R"({"get_banner_ads": true})", [&](const std::string& text) { reply = text; },
                     [&] { ++failed; }, c.object);
    ASSERT_TRUE(WaitFor([&] { return reply.has_value() || failed > 0; }));
    EXPECT_EQ(failed, 0);
    // Kept in a local because last refers into it. The wait above makes the final entry this row's
    // request.
    const auto seen = tls_->Seen();
    const auto& last = seen.back();
    EXPECT_EQ((last.method + " " + last.path).rfind(c.reached, 0), 0u) << last.method << " " << last.path;
    EXPECT_FALSE(last.HasHeader("cloudToken"));
    if (last.method == "POST") {
      EXPECT_EQ(last.body, R"({"get_banner_ads": true})");
      EXPECT_EQ(last.Header("Content-Type"), "application/json;charset=utf-8");
    }
  }
}

TEST_F(NetGSRestApi, AnErrorStatusIsAFailureNotAReply) {
  Start();
  engine::LogCapture log;
  // The body stays a valid list, so only the status can turn this answer into a failure.
  callbackStatus_ = 404;
  std::optional<std::string> reply;
  int failed = 0;
  api_->GetRequest(
      "{}", [&](const std::string& text) { reply = text; }, [&] { ++failed; });
  ASSERT_TRUE(WaitFor([&] { return reply.has_value() || failed > 0; }));
  // Further steps give a second callback time to arrive, which the count of 1 would expose.
  Step(3);
  EXPECT_FALSE(reply.has_value());
  EXPECT_EQ(failed, 1);

  // No answer at all: a host that does not resolve, whose name the transport's error would quote.
  settings_.callback->url = "https://{api_key}.LIVE.invalid:1";
  // The component is kept and only the deployment is replaced, so the next request has to pick up
  // the new URL. Names under .invalid never resolve.
  deployment_.emplace(settings_);
  api_->GetRequest(
      "{}", [&](const std::string& text) { reply = text; }, [&] { ++failed; });
  ASSERT_TRUE(WaitFor([&] { return failed == 2; }));
  EXPECT_FALSE(reply.has_value());
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find(kApiKey), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(kSecret), std::string::npos) << line.message;
  }
}

TEST_F(NetGSRestApi, TheBannerRequestReadsTheLiveListOrTheBackupAndStaysSilentWhenSwitchedOff) {
  Start();
  struct Case {
    int useBackup;
    const char* adsId;
  };
  for (const Case& c : {Case{0, "live"}, Case{1, "backup"}}) {
    testing::ConfigOverride<int> backup(GameConfig::IS_USE_BACKUP_SERVER, c.useBackup);
    // The outer optional tells whether the callback ran, the inner one whether it brought a list.
    std::optional<std::optional<BannerDataList>> got;
    GSHelper::RQGetAdsData("com.tapline.game.Android", "cloud-banner",
                           [&](const std::optional<BannerDataList>& list) { got = list; });
    ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
    ASSERT_TRUE(got->has_value());
    ASSERT_EQ((*got)->list.size(), 1u);
    EXPECT_EQ((*got)->list[0].adsId, c.adsId);
  }
  // The first request seen belongs to the live row, the only one with a body to check. Comparing
  // parsed JSON keeps the order of the keys out of it.
  const nlohmann::json sent = nlohmann::json::parse(tls_->SeenAt(tls_->Seen().front().path).front().body);
  EXPECT_EQ(
      sent,
      nlohmann::json::parse(
          R"({"get_banner_ads": true, "gameId": "com.tapline.game.Android", "adsId": "cloud-banner"})"));

  GameConfig::IS_CALL_API_REQUEST = 0;
  bool called = false;
  // Switched off, the request does not even report an empty optional, so a caller cannot count on
  // being called back.
  GSHelper::RQGetAdsData("g", "a", [&](const std::optional<BannerDataList>&) { called = true; });
  const size_t seen = tls_->Seen().size();
  Step(20);
  EXPECT_FALSE(called);
  EXPECT_EQ(tls_->Seen().size(), seen);
}

}  // namespace
}  // namespace tapline
