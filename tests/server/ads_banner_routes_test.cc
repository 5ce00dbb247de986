// The house-banner routes of the reference server: the seeded list, the query it asks for, and the posts
// it keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

// Goes two folders up from the seed folder and into the assets: root/server/seed leads to
// root/assets/SongData.json.
const std::string kShippedSongData =
    (std::filesystem::path(TAPLINE_SERVER_SEED_DIR).parent_path().parent_path() / "assets" / "SongData.json")
        .string();

// A file that can't be opened gives empty text, on which the parser throws, so a wrong path fails
// the test and doesn't pass as an empty document.
nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

class AdsBannerRoutesTest : public ReferenceServerTest {
 protected:
  // Tokens are issued per scope; one made for another scope is refused by these routes.
  std::string Token() { return server_->Token("adsBanners"); }
  std::string ListPath() {
    // The identifier is escaped so that no character in it can break up the query.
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
  // The order is checked too, because the checks below pick banners by position: 3 and 4 are the
  // two updates and 5 is the last home banner.
  EXPECT_EQ(kinds, (std::vector<std::string>{"home-banner", "home-fullscreen", "support", "force-update",
                                             "force-update", "home-banner"}));

  std::set<std::string> hosts;
  const nlohmann::json shipped = ReadJsonFile(TAPLINE_SHIPPED_SETTINGS);
  // The allowed hosts come from the settings shipped with the game, so a seeded link to a host
  // missing there fails here.
  for (const auto& host : shipped["LINK_HOSTS"]) hosts.insert(host);
  for (const auto& banner : banners) {
    auto link = engine::Url::Parse(banner["url"].get<std::string>());
    // Stops at a link that doesn't parse, since the next lines read through it.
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
    // A song without a weekId counts as an empty one, so it doesn't throw.
    weekShipped = weekShipped || song.value("weekId", "") == own["screenId"].get<std::string>();
  }
  EXPECT_TRUE(weekShipped) << own["screenId"];
}

TEST_F(AdsBannerRoutesTest, TheListAsksForTokenAppAndSystem) {
  // The first two rows show that a token of another scope gets the same 401 as none. With a valid
  // token, a missing or empty parameter gives 400. The last row names an app that isn't this one
  // and still gets 200.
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
    // An empty token in the table stands for a request sent without one.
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
  // The record holds requests of other methods too, so the posts are picked out. Their bodies are
  // compared as raw text and in order, so the server must keep them unchanged.
  for (const server::SeenRequest& seen : server_->Data().SeenRequests()) {
    if (seen.method == "POST") bodies.push_back(seen.body);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{click, view}));
  // The click is counted under the bannerId named in its body.
  EXPECT_EQ(server_->Data().BannerCounts().at("update-tapline").clicked, 1);

  server::RouteBehaviour broken;
  broken.status = 503;
  // Set on the parent path, the behaviour also covers /adsBanners/events. Both requests carry a
  // valid token, so the 503 can only come from this setting.
  server_->Data().SetRouteBehaviour("/adsBanners", broken);
  EXPECT_EQ(GetWithToken(ListPath(), Token()).StatusCode(), 503);
  EXPECT_EQ(PostJson("/adsBanners/events", R"({"bannerCounters":[]})", Token()).StatusCode(), 503);
}

TEST_F(AdsBannerRoutesTest, PicturesStoredAsPathsOfThisServerAreServedFromItsFiles) {
  // Covers a path on this server, a full address elsewhere, an empty text and a value that isn't
  // text at all.
  server_->Data().SetBannerList(
      R"({"banners":[{"id":"a","imageUrl":"/files/banner_moss_icon.png","bgUrl":"/files/banner_moss_bg.png"},)"
      R"({"id":"b","imageUrl":"https://cdn.tapline.example/x.png","bgUrl":""},{"id":"c","imageUrl":7}]})");
  WebRequest list = GetWithToken(ListPath(), Token());
  ASSERT_EQ(list.StatusCode(), 200) << list.Text();
  const nlohmann::json banners = nlohmann::json::parse(list.Text())["banners"];
  // A stored path comes back with this server's own address in front, so a client can fetch it as
  // it stands.
  EXPECT_EQ(banners[0]["imageUrl"], server_->Url("/files/banner_moss_icon.png"));
  EXPECT_EQ(banners[0]["bgUrl"], server_->Url("/files/banner_moss_bg.png"));
  EXPECT_EQ(banners[1]["imageUrl"], "https://cdn.tapline.example/x.png") << "other addresses stay";
  EXPECT_EQ(banners[1]["bgUrl"], "");
  // A number can't be a path and is passed through instead of failing the whole list.
  EXPECT_EQ(banners[2]["imageUrl"], 7);

  // Every seeded picture is a served PNG.
  const nlohmann::json seeded = ReadJsonFile(std::string(TAPLINE_SERVER_SEED_DIR) + "/ads_banners.json");
  for (const auto& banner : seeded["banners"])
    for (const char* key : {"imageUrl", "bgUrl"}) {
      // Not every banner has to carry both pictures.
      if (!banner.contains(key)) continue;
      SCOPED_TRACE(banner[key].get<std::string>());
      WebRequest picture = Get(banner[key].get<std::string>());
      ASSERT_EQ(picture.StatusCode(), 200);
      const std::vector<uint8_t>& bytes = picture.Bytes();
      // A PNG file opens with an eight-byte signature, so anything longer has more than that. The
      // check also keeps the slice below within the data.
      ASSERT_GT(bytes.size(), 8u);
      // The letters are bytes 1 to 3 of the signature; byte 0 is not a letter and is left out.
      EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    }
}

TEST_F(AdsBannerRoutesTest, TheTimeServiceAnswersTodayAndTheHitCounterCountsEachName) {
  WebRequest time = Get("/api/Time/current/zone?timeZone=Europe/Amsterdam");
  ASSERT_EQ(time.StatusCode(), 200) << time.Text();
  const nlohmann::json date = nlohmann::json::parse(time.Text());
  // The answer follows the real clock, so only a lower bound can be set for the year.
  EXPECT_GE(date["year"].get<int>(), 2024);
  EXPECT_GE(date["month"].get<int>(), 1);
  EXPECT_LE(date["month"].get<int>(), 12);
  EXPECT_GE(date["day"].get<int>(), 1);
  // Without a time zone the request is refused; no default zone steps in.
  EXPECT_EQ(Get("/api/Time/current/zone").StatusCode(), 400);

  for (int hit = 0; hit < 2; ++hit) EXPECT_EQ(Get("/hit/Lumora/home-fullscreen-2024-3-7").StatusCode(), 200);
  // The escaped slash doesn't split the path. It belongs to the name, and the hit is stored under
  // the decoded "week/2".
  EXPECT_EQ(Get("/hit/Lumora/result-week%2F2-2024-3-7").StatusCode(), 200);
  EXPECT_EQ(server_->Data().Hits("Lumora/home-fullscreen-2024-3-7"), 2);
  EXPECT_EQ(server_->Data().Hits("Lumora/result-week/2-2024-3-7"), 1) << "one escaped segment";
  EXPECT_EQ(server_->Data().Hits("Lumora/never"), 0);
  // "Lumora/" has 7 bytes and the filler 122, which makes 129, one over the limit.
  const std::string longName = "Lumora/" + std::string(122, 'x');
  EXPECT_EQ(Get("/hit/" + longName).StatusCode(), 400) << "a name over 128 bytes";
  // A refused name leaves no count behind.
  EXPECT_EQ(server_->Data().Hits(longName), 0);
}

TEST(HouseBannerPicturesTest, TheToolRedrawsTheServedPicturesByteForByte) {
  engine::testing::TempFolder scratch;
  // The single quotes keep a path with spaces together as one shell argument.
  const std::string command =
      std::string("'") + TAPLINE_MAKE_ART_BINARY + "' --server-files '" + scratch.Path().string() + "'";
  // Without a clean exit there may be few or no files to compare, so the test stops here.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int pictures = 0;
  // Goes by what the tool has just drawn, looking up each picture's namesake in the seed folder.
  for (const auto& made : std::filesystem::directory_iterator(scratch.Path())) {
    SCOPED_TRACE(made.path().filename().string());
    auto fresh = engine::Files::ReadAllBytes(made.path());
    auto committed = engine::Files::ReadAllBytes(std::filesystem::path(TAPLINE_SERVER_SEED_DIR) / "files" /
                                                 made.path().filename());
    // Both reads must have succeeded before their values are compared.
    ASSERT_TRUE(fresh && committed) << "commit the tool's output in server/seed/files";
    EXPECT_TRUE(fresh.Value() == committed.Value()) << "rerun make_art --server-files and commit its output";
    ++pictures;
  }
  // With no pictures drawn the loop would pass without comparing anything, so at least one is
  // required.
  EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace tapline::testing
