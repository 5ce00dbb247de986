// The game's server clients against the reference game server, started as a child process per test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/ads/gs_helper.h"
#include "game/core/game_config.h"
#include "game/menus/home/frc_updt.h"
#include "game/net/gs_rest_api.h"
#include "game/net/support/supporter_client.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/reference_server_fixture.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/net/server_client_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ReferenceServerClients;

// One client makes five calls, one at a time, and the server's own record is then compared with
// the requests expected. A second client with a wrong token comes last, after that record has been
// read.
TEST_F(ReferenceServerClients, TheSupportCallsArriveAsTheyAreSentAndABadTokenIsRefused) {
  SupporterClient client(engine::Ref<engine::Component>(host_), settings_);
  int answers = 0;
  int failures = 0;
  // Failures count towards the waits too, so a refused call ends its wait at once instead of
  // running it out; the check for zero failures follows the last call.
  const auto failed = [&] { ++failures; };
  Feedback feedback;
  feedback.type = static_cast<int>(FeedbackType::Bug);
  feedback.email = "orin@tapline.example";
  feedback.content = "Notes drift on the third week";
  FollowUsRequest follow;
  follow.email = "orin@tapline.example";
  client.SendFeedback(
      SendFeedbackRequest{feedback}, [&](const SendFeedbackResponse& r) { answers += r.success; }, failed);
  // The next call goes out only after this one is answered, which keeps the server's record in the
  // order of the rows below. A reply with success false adds 0 to answers, so the sum stays short
  // and the wait fails.
  ASSERT_TRUE(WaitFor([&] { return answers + failures == 1; }));
  client.FollowUs(
      follow, [&](const FollowUsResponse& r) { answers += r.success && r.subscribed; }, failed);
  ASSERT_TRUE(WaitFor([&] { return answers + failures == 2; }));
  client.Unsubscribe([&](const GeneralResponse& r) { answers += r.success; }, failed);
  ASSERT_TRUE(WaitFor([&] { return answers + failures == 3; }));
  client.Subscribe([&](const GeneralResponse& r) { answers += r.success; }, failed);
  ASSERT_TRUE(WaitFor([&] { return answers + failures == 4; }));
  // This reply is kept rather than counted, so answers stays at 4 for the four calls before it.
  std::optional<GetUserInformationResponse> information;
  client.GetUserInformation([&](const GetUserInformationResponse& r) { information = r; }, failed);
  ASSERT_TRUE(WaitFor([&] { return information.has_value() || failures > 0; }));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(answers, 4);
  ASSERT_TRUE(information);
  EXPECT_EQ(information->email, "orin@tapline.example");
  // Subscribe was sent after Unsubscribe, so the later call decides the flag.
  EXPECT_TRUE(information->subscribed);

  const std::string package = engine::Application::Identifier();
  // The object is left open: a row either closes it with a brace or first adds a field, as
  // follow-us does with its email.
  const std::string base = R"({"deviceId":"device-ref","gamePackageId":")" + package + R"(","os":"android")";
  struct Row {
    const char* method;
    const char* path;
    std::string query;
    std::string body;
  };
  const std::vector<Row> rows = {
      {"POST", "/supporter/feedback", "",
       R"({"feedback":{"userId":"device-ref","type":1,"gamePackageId":")" + package +
           R"(","email":"orin@tapline.example","content":"Notes drift on the third week"}})"},
      {"POST", "/supporter/follow-us", "", base + R"(,"email":"orin@tapline.example"})"},
      {"POST", "/supporter/unsubscribe", "", base + "}"},
      {"POST", "/supporter/subscribe", "", base + "}"},
      {"GET", "/supporter/user-information",
       "os=android&deviceId=device-ref&gamePackageId=" + engine::Url::EscapeQueryValue(package), ""},
  };
  const std::vector<server::SeenRequest> seen = server_.Data().SeenRequests();
  // The loop indexes seen by the rows, so a missing request has to end the test here.
  ASSERT_EQ(seen.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].path);
    EXPECT_EQ(seen[i].method, rows[i].method);
    EXPECT_EQ(seen[i].path, rows[i].path);
    EXPECT_EQ(seen[i].query, rows[i].query);
    // The ordered parse keeps the keys as they were sent and dump drops the spacing, so the order
    // of the fields counts but the layout doesn't. An empty body, as the GET has, is not parsed
    // because parsing empty text throws.
    EXPECT_EQ(seen[i].body.empty() ? "" : nlohmann::ordered_json::parse(seen[i].body).dump(), rows[i].body);
  }
  const auto stored = server_.Data().Feedback();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].deviceId, "device-ref");
  EXPECT_EQ(stored[0].type, 1);

  // A copy, so settings_ keeps the working token.
  DeploymentSettings wrong = settings_;
  wrong.services["supporter"].token = "00000000-0000-0000-0000-000000000000";
  SupporterClient refused(engine::Ref<engine::Component>(host_), wrong);
  int refusedFailures = 0;
  refused.SendFeedback(
      SendFeedbackRequest{feedback}, [&](const SendFeedbackResponse&) { ++answers; },
      [&] { ++refusedFailures; });
  ASSERT_TRUE(WaitFor([&] { return refusedFailures > 0; }));
  // The refused client's success callback would have raised this to 5.
  EXPECT_EQ(answers, 4);
  EXPECT_EQ(server_.Data().Feedback().size(), 1u) << "nothing stored for a bad token";
}

// Both sources hold a list of the same shape, and only adsId tells which one answered: flag 0 must
// give from-callback and flag 1 from-backup.
TEST_F(ReferenceServerClients, TheBannerRequestGetsTheStoredListOrWithTheBackupFlagTheBackupFile) {
  server_.SetCallbackReply("get_banner_ads", R"({"list": [{"gameId": "g", "adsId": "from-callback"}]})");
  server_.PutFile("ads_master.json", R"({"list": [{"gameId": "g", "adsId": "from-backup"}]})");
  engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
  for (int backup : {0, 1}) {
    SCOPED_TRACE(backup);
    testing::ConfigOverride<int> flag(GameConfig::IS_USE_BACKUP_SERVER, backup);
    // The outer optional says that the callback has run, the inner one is what it was given. A
    // callback with no list therefore still ends the wait, and the check on the inner value fails
    // at once.
    std::optional<std::optional<BannerDataList>> got;
    GSHelper::RQGetAdsData("com.tapline.game.Android", "home-banner",
                           [&](const std::optional<BannerDataList>& list) { got = list; });
    ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
    ASSERT_TRUE(got->has_value());
    ASSERT_EQ((*got)->list.size(), 1u);
    EXPECT_EQ((*got)->list[0].adsId, backup ? "from-backup" : "from-callback");
  }
}

// The overlay's own copy of the callback request: its stage picks the host, its backup flag the file store.
TEST_F(ReferenceServerClients, TheForceUpdateOverlayReachesTheCallbackOnItsOwnSettings) {
  server_.SetCallbackReply("get_update_banner", R"({"list": [{"gameId": "g", "adsId": "force-update"}]})");
  server_.PutFile("update_master.json", R"({"list": []})");
  auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<FrcUpdt>();
  nlohmann::json body = FrcUpdt::GetRequestBaseData();
  // The base data must be empty so that the body sent is exactly {"get_update_banner": true},
  // whose key is the name the reply was stored under.
  ASSERT_TRUE(body.is_object() && body.empty());
  body["get_update_banner"] = true;
  const struct {
    const char* what;
    ServiceStage stage;
    bool backup;
    std::string json;
    const char* reply;  // null: the failure callback
  } cases[] = {
      {"live", ServiceStage::LIVE, false, body.dump(),
       R"({"list": [{"gameId": "g", "adsId": "force-update"}]})"},
      {"preview", ServiceStage::PREVIEW, false, body.dump(),
       R"({"list": [{"gameId": "g", "adsId": "force-update"}]})"},
      {"backup store", ServiceStage::LIVE, true, body.dump(), R"({"list": []})"},
      {"a function with no reply", ServiceStage::LIVE, false, R"({"get_nothing": true})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One overlay serves all the cases, so both settings are written each time and nothing carries
    // over from the case before.
    overlay->stage = c.stage;
    overlay->isUseBackupServer = c.backup;
    std::optional<std::string> reply;
    int failures = 0;
    overlay->GetRequest(
        c.json, [&](const std::string& text) { reply = text; }, [&] { ++failures; }, "update_master.json");
    ASSERT_TRUE(WaitFor([&] { return reply.has_value() || failures > 0; }));
    if (c.reply) {
      ASSERT_TRUE(reply);
      EXPECT_EQ(nlohmann::json::parse(*reply), nlohmann::json::parse(c.reply));
    } else {
      EXPECT_FALSE(reply);
      EXPECT_EQ(failures, 1);
    }
  }
  // Four cases, four requests: the backup store is reached through the server as well, and the
  // failed case is not sent again.
  EXPECT_EQ(server_.Data().SeenRequests().size(), 4u);
}

}  // namespace
}  // namespace tapline
