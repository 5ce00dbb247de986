// The house-banner client against the reference server.
#include "game/net/ads_banner_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "game/core/debug_mode.h"
#include "game/net/application_client.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

// Runs the client against a server that records the requests it sees and keeps the banner counts,
// so a test can check both what was sent and what came of it.
class AdsBannerClientTest : public testing::ReferenceServerClientTest<AdsBannerClient> {
 protected:
  // Whether the events post logged its success line with "True", its failure line, or neither yet.
  static std::string EventsLine(const engine::LogCapture& log) {
    // The first matching line wins, so a test that posts repeatedly needs a new capture for each
    // round. The empty result means "not yet", which lets WaitFor poll it.
    for (const auto& line : log.Lines()) {
      if (line.message.find("Submit banner events") != std::string::npos) return line.message;
    }
    return {};
  }
};

TEST_F(AdsBannerClientTest, TheListComesAsStoredAndTheFacadeHandsOutOneClient) {
  server_.Data().SetBannerList(
      R"({"banners":[{"id":"b1","adsId":"home-banner","text":"Try Lantern Run","screenType":1}],)"
      R"("bannerOrders":["b1"],"savedDate":"01/02/2026 10:00:00"})");
  AdsBannerClient& client = ApplicationClient::Instance()->Client<AdsBannerClient>();
  // Compares addresses: both lookups must give the same object, not just equal clients.
  EXPECT_EQ(&client, &ApplicationClient::Instance()->Client<AdsBannerClient>());
  std::optional<CloudAdsBannerCollection> got;
  int failures = 0;
  client.GetBanners([&](const CloudAdsBannerCollection& list) { got = list; }, [&] { ++failures; });
  // Either callback ends the wait, so a failed call is reported by the check below instead of by a
  // timeout.
  ASSERT_TRUE(WaitFor([&] { return got.has_value() || failures > 0; }));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->banners.size(), 1u);
  EXPECT_EQ(got->banners[0].id, "b1");
  EXPECT_EQ(got->banners[0].screenType, 1);
  EXPECT_EQ(got->bannerOrders, std::vector<std::string>{"b1"});
  EXPECT_EQ(got->savedDate, "01/02/2026 10:00:00");
  const std::vector<server::SeenRequest> seen = SeenAt("/adsBanners");
  ASSERT_EQ(seen.size(), 1u);
  // The whole query is compared, so the order of the parameters and the escaping of the package
  // identifier count too.
  EXPECT_EQ(
      seen[0].query,
      "gamePackageId=" + engine::Url::EscapeQueryValue(engine::Application::Identifier()) + "&os=android");

  // A list without a date is stamped when it is read.
  server_.Data().SetBannerList(R"({"banners":[]})");
  // Emptied first, or the wait below would be met at once by the earlier answer.
  got.reset();
  client.GetBanners([&](const CloudAdsBannerCollection& list) { got = list; }, [&] { ++failures; });
  ASSERT_TRUE(WaitFor([&] { return got.has_value() || failures > 0; }));
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->savedDate.empty());
  // The counter runs through both calls, so this covers the first one as well.
  EXPECT_EQ(failures, 0);
}

TEST_F(AdsBannerClientTest, TheSeededListArrivesAsTypedBannersOfEveryPlacement) {
  // Called through the interface with the failure callback left out; a failure would show only as
  // the wait running out.
  IAdsBannerClient& client = ApplicationClient::Instance()->Client<AdsBannerClient>();
  std::optional<CloudAdsBannerCollection> got;
  client.GetBanners([&](const CloudAdsBannerCollection& list) { got = list; });
  ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
  EXPECT_FALSE(got->Expired());

  // The type argument picks the placement: one collection yields home, fullscreen, support and
  // update banners, each as its own type.
  const auto home = got->GetOrderedBanners<HomeCloudAdsBanner>();
  ASSERT_EQ(home.size(), 2u);
  EXPECT_FALSE(home[0]->TargetsThisApp());
  EXPECT_NE(home[0]->Content.find('\n'), std::string::npos) << "the seeded line break is resolved";
  EXPECT_TRUE(home[1]->TargetsThisApp());
  EXPECT_EQ(home[1]->screenId, "week2");
  EXPECT_EQ(got->GetOrderedBanners<FullscreenCloudAdsBanner>().size(), 1u);
  EXPECT_EQ(got->GetOrderedBanners<SupportCloudAdsBanner>().size(), 1u);
  const auto updates = got->GetOrderedBanners<ForceUpdateCloudAdsBanner>();
  // Both update banners are handed out, the one for this app first; the list itself does not drop
  // those for other packages.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0]->PackageId, engine::Application::Identifier());
  EXPECT_NE(updates[1]->PackageId, engine::Application::Identifier());
}

TEST_F(AdsBannerClientTest, ThePostsCarryTheirOwnFieldsAndTheCountsArriveOnce) {
  DebugMode::on = true;
  engine::LogCapture log;
  AdsBannerClient client = Client(settings_);
  // The first click keeps its empty banner id on purpose: it is still sent, and the counts at the
  // end show what the server makes of it.
  OnAdsBannerClickedRequest click;
  client.PostClick(click);
  // Two posts in flight may arrive in either order.
  ASSERT_TRUE(WaitFor([&] { return SeenAt("/adsBanners/click").size() == 1; }));
  click.bannerId = "update-banner";
  client.PostClick(click);
  AdsBannerEventRequest events;
  events.bannerCounters = {{"b1", 2, 5}, {"b2", 0, 3}};
  client.PostEvents(events);
  // Waits for the log line and for both clicks, because the answer to one post says nothing about
  // the arrival of the other.
  ASSERT_TRUE(WaitFor([&] { return !EventsLine(log).empty() && SeenAt("/adsBanners/click").size() == 2; }));
  // Ten more frames give a repeated post time to arrive before the requests are counted.
  for (int i = 0; i < 10; ++i) Step();
  DebugMode::on = false;
  EXPECT_EQ(EventsLine(log), "[DEBUG] Submit banner events successfully!True");

  const std::vector<server::SeenRequest> clicks = SeenAt("/adsBanners/click");
  ASSERT_EQ(clicks.size(), 2u);
  // ordered_json keeps the keys as they were sent, so the comparison covers their order; plain
  // json would sort them.
  EXPECT_EQ(nlohmann::ordered_json::parse(clicks[0].body).dump(),
            R"({"bannerId":"","gamePackageId":")" + engine::Application::Identifier() +
                R"(","os":"android","bannerCounters":[]})");
  const std::vector<server::SeenRequest> posted = SeenAt("/adsBanners/events");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(KeysInOrder(nlohmann::ordered_json::parse(posted[0].body)),
            (std::vector<std::string>{"deviceId", "gamePackageId", "os", "bannerCounters"}));
  // Here the order doesn't matter: plain json compares the counter by its keys and values.
  EXPECT_EQ(nlohmann::json::parse(posted[0].body)["bannerCounters"][0],
            (nlohmann::json{{"bannerId", "b1"}, {"clicked", 2}, {"viewed", 5}}));

  const std::map<std::string, server::BannerCount> counts = server_.Data().BannerCounts();
  // Three records, "update-banner", "b1" and "b2": the click with the empty id was received but
  // counted for no banner.
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.at("update-banner").clicked, 1);
  // The 2 comes from the counter in the single events post, so counters add their amounts, not one
  // per post.
  EXPECT_EQ(counts.at("b1").clicked, 2);
  EXPECT_EQ(counts.at("b1").viewed, 5);
  EXPECT_EQ(counts.at("b2").viewed, 3);
}

// An error status is no success, whatever its body says.
TEST_F(AdsBannerClientTest, RefusedOrFailingCallsReportFailure) {
  DebugMode::on = true;
  // A case spoils the call either by a behaviour set on the server's route or by the client's own
  // settings. A behaviour set for "/adsBanners" has to reach the events post below that path too,
  // since both calls must fail.
  for (const DoubtfulAnswer& c : DoubtfulAnswers("adsBanners")) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    if (c.behaviour) server_.SetRouteBehaviour("/adsBanners", *c.behaviour);
    AdsBannerClient client = Client(c.settings);
    int successes = 0;
    int failures = 0;
    client.GetBanners([&](const CloudAdsBannerCollection&) { ++successes; }, [&] { ++failures; });
    AdsBannerEventRequest events;
    events.bannerCounters = {{"b9", 1, 1}};
    client.PostEvents(events);
    // The list and the events are separate requests, so both outcomes are awaited before anything
    // is compared.
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0 && !EventsLine(log).empty(); }));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(EventsLine(log), "[DEBUG] Submit banner events failed!");
    // Without a set behaviour the settings alone cause the refusal, and the posted count for "b9"
    // must not have been stored.
    if (!c.behaviour) {
      EXPECT_TRUE(server_.Data().BannerCounts().empty()) << "refused unread";
    }
    // Removed after each round, so the next case meets only its own behaviour.
    server_.ClearRouteBehaviour("/adsBanners");
  }
  DebugMode::on = false;
}

TEST_F(AdsBannerClientTest, AListCutShortOrOfWrongTypesIsOneLoggedFailureAndNoRecord) {
  // Copied before the loop replaces the stored list, because the first case needs the full seeded
  // text to cut.
  const std::string seeded = *server_.Data().BannerList();
  const struct {
    const char* what;
    std::string stored;
    // Zero or more ends the answer after that many bytes; -1 sends it whole. The whole ones are
    // valid JSON that fails on a field's type, such as "many" for a number.
    int64_t cutAfterBytes;
  } cases[] = {
      {"cut short", seeded, 40},
      {"a text for a number", R"({"banners":[{"id":"b","adsId":"home-banner","screenType":"many"}]})", -1},
      {"a text for a list", R"({"banners":[{"id":"b","adsId":"home-banner"}],"bannerOrders":"b"})", -1},
  };
  AdsBannerClient& client = ApplicationClient::Instance()->Client<AdsBannerClient>();
  DebugMode::on = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Data().SetBannerList(c.stored);
    server::RouteBehaviour cut;
    cut.cutAfterBytes = c.cutAfterBytes;
    if (c.cutAfterBytes >= 0) server_.SetRouteBehaviour("/adsBanners", cut);
    engine::LogCapture log;
    int successes = 0;
    int failures = 0;
    client.GetBanners([&](const CloudAdsBannerCollection&) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    // A few frames more, so a second callback would still be counted.
    Step(5);
    EXPECT_EQ(successes, 0) << "no half-read list";
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("AdsBannerClient", engine::LogLevel::kWarning));
    server_.ClearRouteBehaviour("/adsBanners");
  }
  DebugMode::on = false;
}

TEST_F(AdsBannerClientTest, WithServerCallsOffNothingIsSentOrCalledBack) {
  // Stays in scope to the end of the test, so it covers all four calls.
  testing::ConfigOverride<int> off(GameConfig::IS_CALL_API_REQUEST, 0);
  AdsBannerClient client = Client(settings_);
  int callbacks = 0;
  client.GetBanners([&](const CloudAdsBannerCollection&) { ++callbacks; }, [&] { ++callbacks; });
  client.PostClick(OnAdsBannerClickedRequest{});
  client.PostView(OnAdsBannerViewedRequest{});
  client.PostEvents(AdsBannerEventRequest{});
  // With nothing sent there is nothing to wait for, so a number of frames passes instead. Not even
  // the failure callback may run.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(server_.Data().SeenRequests().empty());
}

}  // namespace
}  // namespace tapline
