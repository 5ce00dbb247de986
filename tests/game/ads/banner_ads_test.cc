// The remote-configured banner: which record a placement takes, the week banners, the click counter's
// name, the remote value "banner", one banner's run (the second fullscreen banner, a banner that may not
// fetch) and a click counted on the reference server's hit counter under the server's date.
#include "game/ads/banner_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/text/date_time.h"
#include "game/ads/gs_helper.h"
#include "game/core/game_config.h"
#include "game/net/gs_rest_api.h"
#include "game/net/http/server_trust.h"
#include "game/net/remote/remote_config.h"
#include "game/net/remote/remote_config_source.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/reference_server_fixture.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The text serves as a label that tells which record was picked. Left empty, it is built from the
// other fields: "Android" and "home" give "Android/home/", with nothing after the last slash for
// the missing week.
BannerData Record(const std::string& gameId, const std::string& adsId, const std::string& week = {},
                  const std::string& text = {}) {
  BannerData record;
  record.gameId = gameId;
  record.adsId = adsId;
  record.week = week;
  record.text = text.empty() ? gameId + "/" + adsId + "/" + week : text;
  return record;
}

// The letters in the table are the three rules in the order they are tried: (a) the app's own key
// with the exact placement, (b) a "result-" placement matched by week, (c) a record for "Android"
// with the exact placement. Within a rule the first record in the list wins.
TEST(BannerAdsRulesTest, APlacementTakesItsOwnAppsRecordThenTheWeekThenEveryAppsInListOrder) {
  const std::string app = "com.tapline.game.Android";
  // Record always fills in the ids, so an absent one has to be made by resetting the field
  // afterwards.
  BannerData noGameId = Record("", "side", "", "no game id");
  noGameId.gameId.reset();
  BannerData noPlacement = Record("Android", "", "", "no placement");
  noPlacement.adsId.reset();
  // The record without a placement stands first, so a lookup that took an absent placement for an
  // empty one would return it in place of "empty placement".
  const std::vector<BannerData> list{noPlacement,
                                     Record("Android", "home"),
                                     Record(app, "home", "", "own first"),
                                     Record(app, "home", "", "own second"),
                                     Record("Android", "result-x"),
                                     Record("other.Android", "x", "NEON"),
                                     noGameId,
                                     Record("", "side", "", "empty game id"),
                                     Record("Android", "side"),
                                     Record("Android", "", "", "empty placement")};
  const std::optional<std::string> none;
  const struct {
    std::optional<std::string> appKey;
    const char* id;
    const char* text;  // null: no record
  } cases[] = {
      {app, "home", "own first"},                    // (a) wins over (c)
      {none, "home", "Android/home/"},               // no app key: no record with a game id by (a); (c)
      {none, "side", "no game id"},                  // but a record without one is the key's match
      {"", "side", "empty game id"},                 // an empty key is no absent key
      {app, "side", "Android/side/"},                // (c)
      {app, "", "empty placement"},                  // an unset placement is no empty one
      {app, "result-neon", "other.Android/x/NEON"},  // (b) in any case, whatever the app
      {app, "RESULT-Neon", "other.Android/x/NEON"},
      {app, "result-x", "Android/result-x/"},  // (c): no record of week "x"
      {app, "result-", "no placement"},        // (b): the first record of no week
      {app, "Side", nullptr},                  // (c) is exact
      {app, "missing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appKey.value_or("(no key)") + " " + c.id);
    const BannerData* found = BannerAds::FindRecord(list, c.appKey, c.id);
    if (!c.text) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    // No two records in the list share a text, so comparing it identifies the record.
    EXPECT_EQ(found->text, c.text);
  }
}

TEST(BannerAdsRulesTest, TheBackendRequestIsCompactInItsOrderWithNullForAnUnsetId) {
  const std::optional<std::string> none;
  const struct {
    std::optional<std::string> gameId;
    std::optional<std::string> adsId;
    const char* body;
  } cases[] = {
      {"com.tapline.game.Android", "home",
       R"({"get_banner_ads":true,"gameId":"com.tapline.game.Android","adsId":"home"})"},
      {none, "home", R"({"get_banner_ads":true,"gameId":null,"adsId":"home"})"},
      {"", none, R"({"get_banner_ads":true,"gameId":"","adsId":null})"},
      {"say \"hi\"", "a\tb", R"({"get_banner_ads":true,"gameId":"say \"hi\"","adsId":"a\tb"})"},
      // Bytes that are no UTF-8 are replaced rather than failing the request.
      {"bad\xff", none, "{\"get_banner_ads\":true,\"gameId\":\"bad\xEF\xBF\xBD\",\"adsId\":null}"},
  };
  // The comparison is on the whole string, so key order and spacing count. The lone byte FF comes
  // out as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
  for (const auto& c : cases) EXPECT_EQ(GSHelper::AdsRequestBody(c.gameId, c.adsId), c.body);
}

TEST(BannerAdsRulesTest, WeekBannersAreTheFirstRecordOfEachWeekTheBuildLacksForAnAndroidApp) {
  // Its week is not among the local ones, so only the absent game id can keep this record out.
  BannerData unset = Record("", "u", "Dusk", "unset game id");
  unset.gameId.reset();
  const std::vector<BannerData> list{Record("Android", "a", "NEON", "neon one"),
                                     Record("com.x.ANDROID", "b", "Glow", "glow"),
                                     Record("Android", "c", "NEON", "neon two"),
                                     Record("", "d", "Dusk", "empty game id"),
                                     unset,
                                     Record("com.x.ios", "e", "Dusk", "not android"),
                                     Record("Android", "f", "Mira", "a local week"),
                                     Record("Android", "g", "", "no week"),
                                     Record("Android", "h", "mira", "case differs")};
  std::vector<std::string> texts;
  for (const BannerData& week : BannerAds::WeekBanners(list, {"Mira", "Lumi"})) texts.push_back(week.text);
  // The second NEON is a repeat, no Dusk record has an Android game id, and Mira is already local.
  // The lower-case "mira" stays because weeks are compared here with case, unlike in FindRecord,
  // while the game id's "ANDROID" matches in any case.
  EXPECT_EQ(texts, (std::vector<std::string>{"neon one", "glow", "case differs"}));
}

TEST(BannerAdsRulesTest, TheClickCounterNamesTheDayWithoutLeadingZeros) {
  EXPECT_EQ(BannerAds::ClickCounterName("home-fullscreen", {2024, 3, 7}), "home-fullscreen-2024-3-7");
  EXPECT_EQ(BannerAds::ClickCounterName("result-NEON", {2025, 12, 31}), "result-NEON-2025-12-31");
}

TEST(BannerAdsRulesTest, TheRemoteValueIsAListOrNone) {
  const struct {
    const char* text;
    int size;  // -1: none
  } cases[] = {{R"({"list":[{"adsId":"a"},{"adsId":"b","week":"W"}]})", 2},
               {R"({"list":[]})", 0},
               {"{}", 0},
               {"not json", -1},
               {R"({"list":[{"adsId":"a"})", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // An object without a list reads as an empty list, while text that does not parse gives none.
    // In the last case the array is never closed, and the complete record before the break is
    // dropped with the rest.
    auto list = BannerAds::ReadRemoteList(c.text);
    if (c.size < 0) {
      EXPECT_FALSE(list);
    } else {
      ASSERT_TRUE(list);
      EXPECT_EQ(static_cast<int>(list->size()), c.size);
    }
  }
}

// The difference matters to FindRecord, where an absent app key matches records without a game id
// and an empty key matches those with an empty one.
TEST(BannerAdsRulesTest, AnAbsentOrNullIdStaysUnsetWhileAnEmptyOneIsKept) {
  auto list = BannerAds::ReadRemoteList(
      R"({"list":[{"adsId":"a"},{"gameId":null,"adsId":null},{"gameId":"","adsId":""}]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_FALSE((*list)[0].gameId);
  EXPECT_FALSE((*list)[1].gameId);
  EXPECT_FALSE((*list)[1].adsId);
  EXPECT_EQ((*list)[2].gameId, std::optional<std::string>(""));
  EXPECT_EQ((*list)[2].adsId, std::optional<std::string>(""));
}

// A fresh run of the remote-configured banner, the remote configuration loaded, and banners made in it.
struct BannerRun {
  // The banner list and its flags are static, so they are cleared before the test as well as after
  // it. Fixtures name this base second, so the world's fixture is already built when the objects
  // are created here.
  BannerRun() {
    BannerAds::ResetRun();
    engine::GameObject* remote = engine::GameObject::Create("RemoteConfig");
    remote->SetActive(false);
    RemoteConfig::ins = remote->AddComponent<RemoteConfig>();
    // Set by hand in place of a real load, so banners find the configuration ready.
    RemoteConfig::ins->isLoad = true;
  }
  // As the second base this is destroyed before the world's fixture, so the static pointer is
  // cleared before the component it points to goes away.
  ~BannerRun() {
    BannerAds::ResetRun();
    RemoteConfig::ins = nullptr;
  }
  // A banner whose display group is its parent.
  static BannerAds* MakeBanner(const std::string& id, bool mayFetch = true) {
    // The banner sits under its group, so hiding the group hides the banner with it. The fields
    // are filled in before the caller's next Step, so the banner's first frame finds them set.
    engine::GameObject* group = engine::GameObject::Create("Group " + id);
    engine::GameObject* object = engine::GameObject::Create("Banner " + id);
    object->GetTransform()->SetParent(group->GetTransform());
    auto* banner = object->AddComponent<BannerAds>();
    banner->gShow = group;
    banner->id = id;
    banner->isLoadFromServer = mayFetch;
    banner->text = engine::GameObject::Create("Text")->AddComponent<engine::UiText>();
    return banner;
  }
  testing::ConfigOverride<int> kind_{GameConfig::USE_KESH_ADS_BANNER, 1};
};

// Banners on a bare world whose run's list is already in.
class BannerAdsRunTest : public engine::testing::WorldTest, public BannerRun {};

TEST_F(BannerAdsRunTest, TheSecondFullscreenBannerOfARunIsLeftAloneAndABannerWithoutARecordHides) {
  // Setting the list directly stands in for a finished fetch, so no server is needed.
  BannerAds::listBanner = std::vector<BannerData>{Record("Android", "home-fullscreen", "", "full"),
                                                  Record("Android", "menu", "", "menu")};
  BannerAds* first = MakeBanner("home-fullscreen", false);
  Step(2);
  EXPECT_TRUE(first->isProcessed);
  EXPECT_EQ(first->text->Text(), "full");
  EXPECT_TRUE(BannerAds::isFullscreenShown);
  EXPECT_FALSE(BannerAds::fetchStarted) << "a banner that may not fetch shows a list another fetched";

  BannerAds* second = MakeBanner("home-fullscreen");
  // A group apart from the banner, left hidden by its screen.
  second->gShow = engine::GameObject::Create("Hidden group");
  second->gShow->SetActive(false);
  Step(2);
  // A banner that is passed over still counts as processed, though it received no text.
  EXPECT_TRUE(second->isProcessed);
  EXPECT_EQ(second->text->Text(), "") << "no data";
  EXPECT_FALSE(second->gShow->ActiveSelf()) << "neither shown nor hidden: as the screen left it";

  // The list has records but none for this placement, so the group is switched off.
  BannerAds* none = MakeBanner("nowhere");
  Step(2);
  EXPECT_FALSE(none->gShow->ActiveSelf());
  BannerAds* menu = MakeBanner("menu");
  Step(2);
  EXPECT_TRUE(menu->gShow->ActiveSelf());
  // A record without a link gives an empty url.
  EXPECT_EQ(menu->url, "");
  EXPECT_EQ(menu->text->Text(), "menu");
}

TEST_F(BannerAdsRunTest, WithoutAListNothingChangesAndAnEmptyListLeavesTheGroupAsItIs) {
  BannerAds* banner = MakeBanner("menu", false);
  Step(3);
  // While there is no list the banner stays unprocessed, so it can still pick one up in a later
  // frame, as it does below.
  EXPECT_FALSE(banner->isProcessed);
  EXPECT_TRUE(banner->gShow->ActiveSelf());
  // An empty list is an answer, unlike no list at all: the banner is done with it. It does not
  // hide the group, though a filled list without a match does.
  BannerAds::listBanner = std::vector<BannerData>{};
  Step(2);
  EXPECT_TRUE(banner->isProcessed);
  EXPECT_TRUE(banner->gShow->ActiveSelf());
  EXPECT_TRUE(BannerAds::listWeekBanner.empty());
}

// A click against the reference server: the link opened, the event sent, the hit named by the server's date.
class BannerAdsClickTest : public testing::ReferenceServerClients {
 protected:
  BannerAdsClickTest() {
    engine::Services::Urls().AllowHost("store.tapline.example");
    // The spawner takes the place of starting a program. The link is the last argument, so that is
    // what gets recorded.
    engine::Services::Urls().SetSpawner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
  }
  // The spawner captures this fixture. Resetting the services in the destructor's body drops it
  // before opened_ is destroyed.
  ~BannerAdsClickTest() override { engine::Services::Reset(); }
  std::vector<std::string> opened_;
};

TEST_F(BannerAdsClickTest, AClickOpensTheLinkAndCountsOneHitUnderTheDaysName) {
  auto* banner = engine::GameObject::Create("Banner")->AddComponent<BannerAds>();
  // The space and the slash are there for the counter's address: unescaped, the slash would split
  // the name into two path segments.
  banner->id = "home fullscreen/1";
  BannerData record = Record("Android", banner->id);
  record.url = "https://store.tapline.example/details?id=com.tapline.mossgarden";
  banner->SetData(record);
  banner->OnClick();
  EXPECT_EQ(opened_, std::vector<std::string>{record.url});
  const engine::DateTime today = engine::DateTime::UtcNow();
  const std::string name =
      "Lumora/" + BannerAds::ClickCounterName(banner->id, {today.Year(), today.Month(), today.Day()});
  // The link opens within the click itself, but the hit needs the server's date first and then a
  // second request, so it has to be waited for.
  ASSERT_TRUE(WaitFor([&] { return server_.Data().Hits(name) == 1; })) << "one path segment, escaped";
  EXPECT_EQ(SeenAt("/api/Time/current/zone").size(), 1u);

  // With server calls off the click still opens and tells, but counts nothing.
  testing::ConfigOverride<int> off(GameConfig::IS_CALL_API_REQUEST, 0);
  banner->OnClick();
  // An absence cannot be waited for, so thirty frames give an unwanted request time to arrive
  // before the count is read again.
  Step(30);
  EXPECT_EQ(opened_.size(), 2u);
  EXPECT_EQ(server_.Data().Hits(name), 1);
}

TEST_F(BannerAdsClickTest, WithoutABackendClientOneIsMadeAndTheFirstRequestIsAlreadySent) {
  server_.SetCallbackReply("get_banner_ads", R"({"list": [{"gameId": "Android", "adsId": "menu"}]})");
  ASSERT_FALSE(GSRestAPI::Instance);
  // The outer optional tells whether the callback ran, the inner one whether it brought a list. A
  // single optional could not tell "not answered yet" from "answered with none".
  std::optional<std::optional<BannerDataList>> got;
  GSHelper::RQGetAdsData("com.tapline.game.Android", "menu",
                         [&](const std::optional<BannerDataList>& list) { got = list; });
  // The client exists as soon as the call returns, before any answer has come.
  EXPECT_TRUE(GSRestAPI::Instance);
  ASSERT_TRUE(WaitFor([&] { return got.has_value(); }));
  ASSERT_TRUE(got->has_value()) << "answered from the server, not none at once";
  ASSERT_EQ((*got)->list.size(), 1u);
  EXPECT_EQ((*got)->list[0].adsId, "menu");
}

// The remote value "banner" as the reference server serves it, fetched in the deployment's environment.
class BannerAdsRemoteSourceTest : public testing::ReferenceServerClients, public BannerRun {
 protected:
  ~BannerAdsRemoteSourceTest() override { engine::Services::Reset(); }
  // The base sets up first, since the remote configuration is connected with the settings it
  // holds.
  void SetUp() override {
    ReferenceServerClients::SetUp();
    ConnectRemoteConfig(settings_);
    TrustDeploymentCertificate();
  }
  // At 1 the list comes from the remote configuration service, not from the game's backend.
  testing::ConfigOverride<int> source_{GameConfig::IS_GET_BANNER_FROM_VELMAR, 1};
};

TEST_F(BannerAdsRemoteSourceTest, EachPlacementShowsItsRecordOfTheServedValueAndTheBackendIsNotAsked) {
  // The records are matched by this key, the application's identifier plus ".Android". With
  // another identifier the first banner would not find its own record.
  ASSERT_EQ(engine::Application::Identifier() + ".Android", "com.tapline.game.Android");
  // Only this banner may fetch. The other one waits for the list that this fetch leaves in the
  // shared static.
  BannerAds* own = MakeBanner("menu-banner", true);
  BannerAds* everyApp = MakeBanner("home-fullscreen", false);
  ASSERT_TRUE(WaitFor([&] { return own->isProcessed && everyApp->isProcessed; }));
  EXPECT_EQ(own->text->Text(), "Lantern Run: tap through the night market") << "this app's record";
  EXPECT_EQ(own->url, "https://store.tapline.example/details?id=com.tapline.lanternrun");
  EXPECT_EQ(everyApp->text->Text(), "Moss Garden: grow a garden to the beat") << "every app's record";
  // The week banners are filled from the same fetch as the list, without a request of their own.
  ASSERT_EQ(BannerAds::listWeekBanner.size(), 1u);
  EXPECT_EQ(BannerAds::listWeekBanner[0].week, "Velle");
  EXPECT_EQ(SeenAt("/remote-config").size(), 1u) << "one fetch a run";
  EXPECT_TRUE(GSRestAPI::Instance == nullptr) << "the backend is the other source";
  EXPECT_FALSE(settings_.remoteConfigEnvironment.empty());
  EXPECT_EQ(engine::Services::RemoteConfig().EnvironmentId(), settings_.remoteConfigEnvironment);

  // A value the service cannot read as a list leaves the run without one: banners stay as they are.
  BannerAds::ResetRun();
  // The text is valid JSON, but its list is a number. It is set before the new banner exists, so
  // the second fetch cannot still get the old value.
  server_.SetRemoteValue("banner", "{\"list\": 5}");
  BannerAds* late = MakeBanner("menu-banner", true);
  Step(5);
  // The server's record of requests runs through the whole test, so 2 means one fetch for each
  // run.
  ASSERT_TRUE(WaitFor([&] { return SeenAt("/remote-config").size() == 2; }));
  // The request being seen does not mean its answer has been handled, so a few more frames pass
  // before the state is read.
  Step(5);
  // The flag stays set after an unreadable answer, while the list stays unset.
  EXPECT_TRUE(BannerAds::fetchStarted);
  EXPECT_FALSE(BannerAds::listBanner);
  EXPECT_FALSE(late->isProcessed);
  EXPECT_EQ(late->text->Text(), "");
}

}  // namespace
}  // namespace tapline
