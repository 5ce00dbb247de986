// The house-banner routes of the reference server: the seeded list, the query it asks for, and the posts
// it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

const std::string kShippedSongData =
    (std::filesystem::path(TAPLINE_SERVER_SEED_DIR).parent_path().parent_path() / "assets" / "SongData.json")
        .string();

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

class AdsBannerRoutesTest : public ReferenceServerTest {
 protected:
  std::string Token() { return server_->Token("adsBanners"); }
  std::string ListPath() {
    return "/adsBanners?gamePackageId=" + engine::Url::EscapeQueryValue(engine::Application::Identifier()) +
           "&os=android";
  }
};

TEST_F(AdsBannerRoutesTest, TheSeededListHasEveryPlacementAndLinksOnlyToTheDeploymentsHosts) {
  WebRequest list = GetWithToken(ListPath(), Token());
  ASSERT_EQ(list.StatusCode(), 200) << list.Text();
  const nlohmann::json banners = nlohmann::json::parse(list.Text())["banners"];
  std::vector<std::string> kinds;
  for (const auto& banner : banners) kinds.push_back(banner["adsId"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"home-banner", "home-fullscreen", "support", "force-update",
                                             "force-update", "home-banner"}));

  std::set<std::string> hosts;
  const nlohmann::json shipped = ReadJsonFile(TAPLINE_SHIPPED_SETTINGS);
  for (const auto& host : shipped["LINK_HOSTS"]) hosts.insert(host);
  for (const auto& banner : banners) {
    auto link = engine::Url::Parse(banner["url"].get<std::string>());
    ASSERT_TRUE(link) << banner["id"];
    EXPECT_EQ(link->scheme, "https") << banner["id"];
    EXPECT_TRUE(hosts.count(link->host)) << link->host;
  }
  // This app at a newer version first, then another app.
  EXPECT_EQ(banners[3]["gamePackageIds"][0], engine::Application::Identifier());
  EXPECT_NE(banners[4]["gamePackageIds"][0], engine::Application::Identifier());
  // The last home banner names this app and a week the game ships.
  const nlohmann::json& own = banners[5];
  EXPECT_EQ(engine::Url::Parse(own["url"].get<std::string>())->QueryValue("id"),
            engine::Application::Identifier());
  bool weekShipped = false;
  const nlohmann::json songData = ReadJsonFile(kShippedSongData);
  for (const auto& song : songData["listSong"]) {
    weekShipped = weekShipped || song.value("weekId", "") == own["screenId"].get<std::string>();
  }
  EXPECT_TRUE(weekShipped) << own["screenId"];
}

TEST_F(AdsBannerRoutesTest, TheListAsksForTokenAppAndSystem) {
  const struct {
    std::string pathAndQuery;
    std::string token;
    long status;
  } cases[] = {
      {ListPath(), "", 401},
      {ListPath(), server_->Token("supporter"), 401},
      {"/adsBanners?os=android", Token(), 400},
      {"/adsBanners?gamePackageId=com.example.x&os=", Token(), 400},
      {"/adsBanners?gamePackageId=com.example.x", Token(), 400},
      {"/adsBanners?gamePackageId=com.example.x&os=android", Token(), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pathAndQuery);
    WebRequest request = c.token.empty() ? Get(c.pathAndQuery) : GetWithToken(c.pathAndQuery, c.token);
    EXPECT_EQ(request.StatusCode(), c.status);
    if (c.status != 200) {
      EXPECT_EQ(nlohmann::json::parse(request.Text())["success"], false);
    }
  }
}

TEST_F(AdsBannerRoutesTest, ThePostsKeepTheirBodiesAndAFaultIsAStoredSetting) {
  const std::string click =
      R"({"bannerId":"update-tapline","gamePackageId":"p","os":"android","bannerCounters":[]})";
  const std::string view = R"({"rawBannerIds":"","gamePackageId":"p","os":"android","bannerCounters":[]})";
  for (const auto& [path, body] :
       {std::pair{"/adsBanners/click", click}, std::pair{"/adsBanners/view", view}}) {
    WebRequest post = PostJson(path, body, Token());
    EXPECT_EQ(post.StatusCode(), 200) << path;
    EXPECT_EQ(nlohmann::json::parse(post.Text()), nlohmann::json::parse(R"({"success": true})")) << path;
  }
  std::vector<std::string> bodies;
  for (const server::SeenRequest& seen : server_->Data().SeenRequests()) {
    if (seen.method == "POST") bodies.push_back(seen.body);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{click, view}));
  EXPECT_EQ(server_->Data().BannerCounts().at("update-tapline").clicked, 1);

  server::RouteBehaviour broken;
  broken.status = 503;
  server_->Data().SetRouteBehaviour("/adsBanners", broken);
  EXPECT_EQ(GetWithToken(ListPath(), Token()).StatusCode(), 503);
  EXPECT_EQ(PostJson("/adsBanners/events", R"({"bannerCounters":[]})", Token()).StatusCode(), 503);
}

}  // namespace
}  // namespace tapline::testing
