/*
 * Checks the country lookup, the notice that depends on it and the periodic ping that decides
 * whether the game is online. Reply parsing and list matching are tested on plain strings, the
 * rest against a local HTTPS server. The fixture's handlers read their status and body from its
 * fields at each request, so a test sets those fields first and then starts the lookup or ping.
 * Network answers arrive while frames are stepped, so the tests wait for a condition and then step
 * a few more frames before they judge the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/net/geo_country.h"
#include "game/net/network_connection_status.h"
#include "game/net/support/notice_contact_admin.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

// The two results are read independently: "Success" with a capital is no success yet still yields
// "VN", while a numeric country code leaves the reply successful with an empty code. Text that is
// not a JSON object gives neither.
TEST(NetGeoCountryReply, OnlyAnExactSuccessCountsAndTheCodeIsTakenWhenItIsAText) {
  struct Case {
    const char* body;
    bool ok;
    const char* code;
  };
  for (const Case& c :
       {Case{R"({"status": "success", "countryCode": "VN"})", true, "VN"},
        Case{R"({"status": "Success", "countryCode": "VN"})", false, "VN"},
        Case{R"({"status": "fail"})", false, ""}, Case{R"({"countryCode": "CN"})", false, "CN"},
        Case{R"({"status": "success", "countryCode": 7})", true, ""}, Case{R"(["success"])", false, ""},
        Case{"<html>", false, ""}, Case{"", false, ""}}) {
    SCOPED_TRACE(c.body);
    const CountryReply reply = GeoCountry::ReadReply(c.body);
    EXPECT_EQ(reply.ok, c.ok);
    EXPECT_EQ(reply.countryCode, c.code);
  }
}

// The list is cut at the commas and nothing is trimmed, so "CN, VN" holds "CN" and " VN" with its
// blank, and "VN" is not found. An empty list still has one piece, the empty one, which is why an
// empty code matches it.
TEST(NetContactAdminList, PiecesAreComparedExactlyUntrimmed) {
  struct Case {
    const char* list;
    const char* code;
    bool listed;
  };
  for (const Case& c : {Case{"CN", "CN", true}, Case{"CN", "VN", false}, Case{"CN,VN", "VN", true},
                        Case{"CN, VN", "CN", true}, Case{"CN, VN", "VN", false}, Case{"cn", "CN", false},
                        Case{"", "CN", false}, Case{"", "", true}, Case{"CN,,VN", "", true}}) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.code);
    EXPECT_EQ(NoticeContactAdmin::Lists(c.list, c.code), c.listed);
  }
}

// The country service and the ping on the HTTPS test server.
class NetProbes : public testing::ServerClientTest {
 protected:
  // The routes are in place before the servers start, and the settings carry the addresses the
  // game will call.
  NetProbes() {
    tls_->Get("/country", [this](const httplib::Request&, httplib::Response& response) {
      response.status = countryStatus_;
      response.set_content(countryReply_, "application/json");
    });
    tls_->Get("/ping", [this](const httplib::Request&, httplib::Response& response) {
      response.status = pingStatus_;
      response.set_content("pong", "text/plain");
    });
    DeploymentSettings settings;
    settings.countryUrl = TlsUrl("/country");
    settings.pingUrl = TlsUrl("/ping");
    StartServers(settings);
  }

  // Runs the lookup on the host and returns its one answer.
  std::optional<CountryReply> Lookup() {
    std::optional<CountryReply> answer;
    int calls = 0;
    host_->StartCoroutine(GeoCountry::GetCurrentGeoCountry([&](bool ok, const std::string& code) {
      answer = CountryReply{ok, code};
      ++calls;
    }));
    WaitFor([&] { return calls > 0; });
    // A few frames more, so that a second callback would be counted and fail the check below.
    Step(3);
    EXPECT_LE(calls, 1);
    return answer;
  }

  // Returns a component that is not checking yet; the caller switches it on with SetActive(true).
  NetworkConnectionStatus* Pinger(int limit, float period) {
    auto* status = engine::GameObject::Create("Net")->AddComponent<NetworkConnectionStatus>();
    status->checkNetworkCount = limit;
    status->checkNetworkTime = period;
    return status;
  }
  // Lets game time pass just beyond the period, which starts one ping, then steps frames without game
  // time (so no further ping is due) until it has been answered and counted; false when none went out.
  bool PingOnce(NetworkConnectionStatus& status) {
    const size_t before = tls_->SeenAt("/ping").size();
    Step(1, status.checkNetworkTime + 0.01);
    auto& net = world_->Service<engine::NetworkSystem>();
    // Both conditions are needed: the server sees a ping before its answer is back, and only an
    // empty set of active requests shows that the exchange is over.
    const bool answered = WaitFor([&] {
      Step(1, 0);
      return tls_->SeenAt("/ping").size() > before && net.ActiveCount() == 0;
    });
    Step(3, 0);
    return answered;
  }

  int countryStatus_ = 200;
  std::string countryReply_ = R"({"status": "success", "countryCode": "VN"})";
  int pingStatus_ = 200;
};

TEST_F(NetProbes, TheLookupAnswersOnceAndFailsWithoutARequestWhenSwitchedOff) {
  auto answer = Lookup();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->countryCode, "VN");
  struct Case {
    int status;
    const char* reply;
  };
  // A status of 500 fails even with a good body, and a good status fails with an unreadable one.
  // In both cases the code comes back empty, so the 500 reply's "VN" is not passed on.
  for (const Case& c : {Case{500, R"({"status": "success", "countryCode": "VN"})"}, Case{200, "not json"}}) {
    SCOPED_TRACE(c.reply);
    countryStatus_ = c.status;
    countryReply_ = c.reply;
    answer = Lookup();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->countryCode, "");
  }
  // Counted before the switch goes off: the callback must still run and report failure, while this
  // number stays the same.
  const size_t sent = tls_->SeenAt("/country").size();
  GameConfig::IS_CALL_API_REQUEST = 0;
  answer = Lookup();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(tls_->SeenAt("/country").size(), sent);
}

TEST_F(NetProbes, TheNoticeShowsForAListedCountryReadAtTheAnswer) {
  struct Case {
    const char* list;
    const char* code;
    bool shown;
  };
  for (const Case& c : {Case{"CN,VN", "VN", true}, Case{"CN", "VN", false}, Case{"vn", "VN", false}}) {
    SCOPED_TRACE(c.list);
    countryReply_ = std::string(R"({"status": "success", "countryCode": ")") + c.code + "\"}";
    // The list starts empty, so a notice that read it at the start of the lookup would not find
    // "VN" and the first case would fail.
    testing::ConfigOverride<std::string> list(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, "");
    engine::GameObject* panel = engine::GameObject::Create("Notice");
    panel->SetActive(false);
    engine::GameObject* root = engine::GameObject::Create("Holder");
    // The holder stays inactive until its panel is set, because activating it starts the lookup.
    root->SetActive(false);
    root->AddComponent<NoticeContactAdmin>()->bg = panel;
    const size_t before = tls_->SeenAt("/country").size();
    root->SetActive(true);
    // The list changes while the lookup runs; the answer reads the new one.
    GameConfig::COUNTRY_NEED_CONTACT_ADMIN = c.list;
    ASSERT_TRUE(WaitFor([&] { return tls_->SeenAt("/country").size() > before; }));
    Step(10);
    EXPECT_EQ(panel->ActiveSelf(), c.shown);
  }
}

TEST_F(NetProbes, FailedPingsInARowUpToTheLimitMarkOfflineAndStop) {
  NetworkConnectionStatus* status = Pinger(3, 0.5f);
  // Frames pass without a ping, since creating the component does not start the checks.
  Step(60);
  EXPECT_TRUE(tls_->SeenAt("/ping").empty()) << "nothing until switched on";
  status->SetActive(true);
  struct Ping {
    int status;
    int errors;
    bool connected;
  };
  // Two failures stay below the limit, a success starts the count again, three in a row mark offline.
  for (const Ping& p : {Ping{503, 1, true}, Ping{503, 2, true}, Ping{200, 0, true}, Ping{503, 1, true},
                        Ping{503, 2, true}, Ping{503, 3, false}}) {
    pingStatus_ = p.status;
    ASSERT_TRUE(PingOnce(*status));
    EXPECT_EQ(status->numberError, p.errors);
    EXPECT_EQ(status->isConnected, p.connected);
  }
  EXPECT_FALSE(status->isChecking);
  const size_t pings = tls_->SeenAt("/ping").size();
  Step(120);
  EXPECT_EQ(tls_->SeenAt("/ping").size(), pings) << "stopped";
}

// With a limit of 0 an error count of 0 already reaches it, so one answered ping marks offline
// even though the server replied 200.
TEST_F(NetProbes, ALimitOfZeroMarksOfflineAtTheFirstPingAndPeriodZeroPingsEveryFrame) {
  NetworkConnectionStatus* strict = Pinger(0, 0.5f);
  strict->SetActive(true);
  ASSERT_TRUE(PingOnce(*strict));
  EXPECT_FALSE(strict->isConnected) << "even after a success";
  EXPECT_FALSE(strict->isChecking);

  // The limit of 1000 is far above the pings sent here, so failures could not end the run early.
  // Five frames at period zero must bring at least five pings.
  NetworkConnectionStatus* eager = Pinger(1000, 0);
  eager->SetActive(true);
  const size_t before = tls_->SeenAt("/ping").size();
  Step(5);
  ASSERT_TRUE(WaitFor([&] { return tls_->SeenAt("/ping").size() >= before + 5; }));
  eager->SetActive(false);

  bool answered = false;
  // A direct check still answers on a component whose periodic checks have stopped.
  strict->checkNetwork([&](bool ok) { answered = ok; });
  EXPECT_TRUE(WaitFor([&] { return answered; }));
}

}  // namespace
}  // namespace tapline
