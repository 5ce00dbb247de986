// House-banner records: the typed kinds a raw record makes, its text's escapes, the package id its link
// names, the list's age and the order a placement shows its banners in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/platform/application.h"
#include "game/core/game_config.h"
#include "game/storage/house_banners/banner_text_unescape.h"
#include "game/storage/house_banners/cloud_ads_banner_collection.h"
#include "game/storage/storage_registry.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

// Fields not set here keep the record's own defaults, so each test fills in only what it is about.
RawCloudAdsBanner Raw(std::string id, std::string adsId) {
  RawCloudAdsBanner raw;
  raw.id = std::move(id);
  raw.adsId = std::move(adsId);
  return raw;
}

// Works on whatever range the list's queries return, as long as its elements dereference to
// something with an Id. The ids keep the range's order, so comparing the result checks the order
// as well as the content.
std::vector<std::string> Ids(const auto& banners) {
  std::vector<std::string> ids;
  for (const auto& banner : banners) ids.push_back(banner->Id);
  return ids;
}

// The expiry hours are a static shared by the whole process. The fixture saves them while it is
// constructed, before a test body runs, and its destructor puts them back even when a failed
// ASSERT leaves the body early.
class HouseBannerRecords : public testing::StorageTest {
 protected:
  ~HouseBannerRecords() override { GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS = expiredHours_; }

 private:
  int expiredHours_ = GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS;
};

// The match covers the whole text and its case: "Home-Banner" and "home-banner " with a trailing
// space both miss. A miss is no error, since the conversion still succeeds and gives an
// EmptyBanner.
TEST_F(HouseBannerRecords, AdsIdChoosesTheKindByExactText) {
  struct Case {
    const char* adsId;
    // A type_info cannot be copied, so the case holds a reference. The objects typeid names last
    // until the program ends.
    const std::type_info& kind;
  };
  const std::vector<Case> cases = {
      {"home-banner", typeid(HomeCloudAdsBanner)},
      {"home-fullscreen", typeid(FullscreenCloudAdsBanner)},
      {"support", typeid(SupportCloudAdsBanner)},
      {"force-update", typeid(ForceUpdateCloudAdsBanner)},
      {"local", typeid(LocalAdsBanner)},
      {"Home-Banner", typeid(EmptyBanner)},
      {"", typeid(EmptyBanner)},
      {"home-banner ", typeid(EmptyBanner)},
  };
  for (const Case& c : cases) {
    RawCloudAdsBanner raw = Raw("b", c.adsId);
    raw.text = "Glide with Moss";
    engine::Result<std::unique_ptr<CloudAdsBanner>> banner = raw.ToBanner();
    ASSERT_TRUE(banner) << c.adsId;
    // typeid needs the object itself here: on a reference to a polymorphic class it gives the
    // dynamic type, while on the unique_ptr it would name the pointer type.
    const CloudAdsBanner& made = *banner.Value();
    EXPECT_EQ(typeid(made), c.kind) << c.adsId;
    // An empty banner carries nothing of its record.
    EXPECT_EQ(made.Id, c.kind == typeid(EmptyBanner) ? "" : "b") << c.adsId;
    EXPECT_EQ(made.Content, c.kind == typeid(EmptyBanner) ? "" : "Glide with Moss") << c.adsId;
  }
}

TEST_F(HouseBannerRecords, ConversionFillsEveryPropertyAndNamesTheScreen) {
  RawCloudAdsBanner raw = Raw("upd", "force-update");
  raw.url = "https://store.example/app?id=com.example.other";
  raw.bgUrl = "https://cdn.example/bg.png";
  raw.imageUrl = "https://cdn.example/icon.png";
  raw.gamePackageIds = {"com.example.other", "com.example.second"};
  raw.gameVersion = "3.2.0";
  raw.screenId = "week-ember";
  raw.screenName = "Challenge";
  raw.screenType = 1;
  raw.description = "Newer build";
  auto made = raw.ToBanner();
  ASSERT_TRUE(made);
  // A dynamic_cast to a reference throws std::bad_cast when the banner is of another kind, so
  // there is no null to check for.
  const auto& update = dynamic_cast<const ForceUpdateCloudAdsBanner&>(*made.Value());
  EXPECT_EQ(update.GameVersion, "3.2.0");
  // The first of the two package ids is the one taken. It is also the id in the url, but the
  // cleared list below shows that the url is no fallback.
  EXPECT_EQ(update.PackageId, "com.example.other");
  EXPECT_EQ(update.AdsId, "force-update");
  EXPECT_EQ(update.GameUrl, raw.url);
  EXPECT_EQ(update.BackgroundUrl, raw.bgUrl);
  EXPECT_EQ(update.IconUrl, raw.imageUrl);
  EXPECT_EQ(update.screenId, "week-ember");
  EXPECT_EQ(update.Description, "Newer build");
  EXPECT_TRUE(update.HasIcon());
  EXPECT_TRUE(update.HasBackground());
  // Only a local banner takes its screen from screenName.
  EXPECT_EQ(update.screenType, "FreePlay");

  raw.gamePackageIds.clear();
  // The same record converts a second time, so ToBanner must leave its fields intact. With the
  // package list empty, PackageId is an empty string and the conversion still succeeds.
  auto noPackage = raw.ToBanner();
  EXPECT_EQ(dynamic_cast<const ForceUpdateCloudAdsBanner&>(*noPackage.Value()).PackageId, "");

  struct ScreenCase {
    const char* adsId;
    const char* screenName;
    int screenType;
    const char* expected;
  };
  // A local banner with a screenName uses that name; without one it falls back to the number, as
  // the other kinds do at once. 0 gives "StoryMode", 1 "FreePlay" and 11 "FreePlayHtml5", while a
  // number without a name, such as 42, is written out as digits.
  const std::vector<ScreenCase> screens = {
      {"home-banner", "", 0, "StoryMode"},
      {"home-banner", "", 42, "42"},
      {"home-banner", "Challenge", 1, "FreePlay"},
      {"local", "Challenge", 1, "Challenge"},
      {"local", "", 1, "FreePlay"},
      {"local", "", 11, "FreePlayHtml5"},
  };
  for (const ScreenCase& c : screens) {
    RawCloudAdsBanner screen = Raw("s", c.adsId);
    screen.screenName = c.screenName;
    screen.screenType = c.screenType;
    EXPECT_EQ(screen.ToBanner().Value()->screenType, c.expected) << c.adsId << " " << c.screenType;
  }
}

TEST(BannerTextUnescape, ResolvesTheEscapeTableAndRefusesTheRest) {
  struct Case {
    const char* text;
    const char* expected;  // null: refused
  };
  const std::vector<Case> cases = {
      {"plain text", "plain text"},
      {"", ""},
      {R"(two\nlines)", "two\nlines"},
      {R"(\r\t\f\v\a\b\e)", "\r\t\f\v\a\b\x1b"},
      {R"(100\%)", "100%"},
      {R"(back\\slash)", "back\\slash"},
      {R"(say \"hi\")", "say \"hi\""},
      {R"(\101\0)", "A\0"},
      {R"(\1234)", "S4"},  // octal takes at most three digits
      {R"(\x41\x6a)", "Aj"},
      {R"(\u00e9)", "\xc3\xa9"},
      {R"(\cA\cz)", "\x01\x1a"},
      {"\\\xc3\xa9", "\xc3\xa9"},  // a backslash before a non-ASCII letter keeps it whole
      {R"(\q)", nullptr},
      {R"(\8)", nullptr},
      {R"(\_)", nullptr},
      {R"(\x4)", nullptr},
      {R"(\u12g4)", nullptr},
      {R"(\c1)", nullptr},
      {R"(ends with \)", nullptr},
  };
  for (const Case& c : cases) {
    engine::Result<std::string> got = UnescapeBannerText(c.text);
    if (!c.expected) {
      EXPECT_FALSE(got) << c.text;
      continue;
    }
    ASSERT_TRUE(got) << c.text << ": " << got.ErrorMessage();
    // "\0" in a literal ends the C string: compare with the one case that has it by length.
    const std::string expected = std::string(c.text) == R"(\101\0)" ? std::string("A\0", 2) : c.expected;
    EXPECT_EQ(got.Value(), expected) << c.text;
  }
}

TEST_F(HouseBannerRecords, ABannerWhoseTextCannotBeReadIsLeftOutAlone) {
  CloudAdsBannerCollection list;
  list.banners = {Raw("a", "home-banner"), Raw("bad", "home-banner"), Raw("c", "support")};
  // Only the middle record gets an escape that is refused, so the records on both sides show that
  // the walk goes on after a failure.
  list.banners[1].text = R"(broken \q escape)";
  engine::LogCapture log;
  EXPECT_EQ(Ids(list.All()), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(log.Contains("house banner bad", engine::LogLevel::kError));
  // The typed query leaves out the unreadable record as well, although its adsId asks for this
  // very kind.
  EXPECT_EQ(Ids(list.GetOrderedBanners<HomeCloudAdsBanner>()), std::vector<std::string>{"a"});
}

TEST_F(HouseBannerRecords, TargetPackageIdReadsTheExactIdKeyOfAnAbsoluteLink) {
  struct Case {
    std::string url;
    std::string expected;
    bool logged;
  };
  // Repeated id keys are joined with a comma in link order, and values are percent-decoded, so %2E
  // becomes a dot and %20 a space. An empty link or one without a query gives an empty id quietly;
  // a relative link also gives an empty id but logs an error.
  const std::vector<Case> cases = {
      {"https://store.example/details?id=com.example.glide&hl=en", "com.example.glide", false},
      {"https://store.example/details?ID=com.example.glide", "", false},
      {"https://store.example/details?id=a&x=1&id=b", "a,b", false},
      {"https://store.example/details?id=com%2Eexample%20two", "com.example two", false},
      {"https://store.example/details", "", false},
      {"", "", false},
      {"details?id=com.example.glide", "", true},
  };
  for (const Case& c : cases) {
    RawCloudAdsBanner raw = Raw("b", "home-banner");
    raw.url = c.url;
    // The capture starts before the conversion, so an error counts whether it is logged while the
    // banner is made or when the id is read.
    engine::LogCapture log;
    const std::unique_ptr<CloudAdsBanner> banner = raw.ToBanner().Value();
    EXPECT_EQ(banner->GetTargetPackageId(), c.expected) << c.url;
    EXPECT_EQ(log.Contains("no absolute URL", engine::LogLevel::kError), c.logged) << c.url;
  }
  RawCloudAdsBanner own = Raw("own", "home-banner");
  own.url = "https://store.example/details?id=" + engine::Application::Identifier();
  EXPECT_TRUE(own.ToBanner().Value()->TargetsThisApp());
  // A second id turns the target into the app's identifier followed by ",more". The whole joined
  // text has to equal the identifier, so the link no longer targets this app.
  own.url += "&id=more";
  EXPECT_FALSE(own.ToBanner().Value()->TargetsThisApp());
}

TEST_F(HouseBannerRecords, TheListExpiresAtItsHoursOfLocalTime) {
  GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS = 24;
  // The same moment as savedDate below, which is written month first: 03/07 is 7 March.
  const engine::DateTime stamp = engine::DateTime::FromParts(2026, 3, 7, 9, 30, 15).Value();
  CloudAdsBannerCollection list;
  list.savedDate = "03/07/2026 09:30:15";
  // The limit is inclusive: the list has expired exactly 24 hours after its stamp and is still
  // fresh one minute earlier.
  EXPECT_TRUE(list.ExpiredAt(stamp.AddHours(24)));
  EXPECT_FALSE(list.ExpiredAt(stamp.AddHours(24).AddMinutes(-1)));
  // The same list answers by the new limit, so the hours are read at each call and not kept in the
  // list.
  GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS = 1;
  EXPECT_TRUE(list.ExpiredAt(stamp.AddHours(1)));

  // An empty date means no age at all: the list does not expire even after 400 days. An unreadable
  // date does the opposite and counts as expired even at the stamp itself.
  list.savedDate = "";
  EXPECT_FALSE(list.ExpiredAt(stamp.AddDays(400)));

  // A day-first or otherwise foreign text is refetched, never shown for ever.
  for (const char* unreadable : {"07.03.2026 09:30:15", "13/40/2026 09:30:15", "soon"}) {
    list.savedDate = unreadable;
    engine::LogCapture log;
    EXPECT_TRUE(list.ExpiredAt(stamp)) << unreadable;
    EXPECT_TRUE(log.Contains("Invalid parse date", engine::LogLevel::kError)) << unreadable;
  }

  // The empty collection reverses the rule for an empty date: it reports itself expired, where an
  // ordinary list with the same savedDate would not.
  EmptyCloudAdsBannerCollection empty;
  empty.savedDate = "";
  EXPECT_TRUE(empty.Expired());
  EXPECT_TRUE(empty.All().empty());
}

TEST_F(HouseBannerRecords, AListReadWithoutADateIsStampedNowAndWritesItsDefaultsBack) {
  const engine::DateTime before = engine::DateTime::Now().AddSeconds(-1);
  auto read = engine::FromJson<CloudAdsBannerCollection>(R"({"banners":[{"id":"a","adsId":"support"}]})");
  ASSERT_TRUE(read);
  const auto stamp = engine::DateTime::ParseExact(read->savedDate, engine::DateTime::kGeneralPattern);
  ASSERT_TRUE(stamp) << read->savedDate;
  // The stamp has been through text and may have lost a fraction of a second. With the second
  // already taken off above, the bound lies two seconds before the read, so rounding down cannot
  // fail the test.
  EXPECT_GE(stamp.Value().Ticks(), before.Ticks() - engine::TimeSpan::kTicksPerSecond);
  EXPECT_FALSE(read->Expired());
  ASSERT_EQ(read->banners.size(), 1u);
  EXPECT_EQ(read->banners[0].text, "");
  EXPECT_EQ(read->banners[0].screenType, 0);

  // A single string where the record expects a list fails the whole read; it is not taken as a
  // list of one.
  auto wrong = engine::FromJson<CloudAdsBannerCollection>(
      R"({"banners":[{"id":"a","gamePackageIds":"com.example.one"}]})");
  EXPECT_FALSE(wrong);
}

TEST_F(HouseBannerRecords, OrderedBannersPutTheUnclickedFirstInListOrder) {
  CloudAdsBannerCollection list;
  // Kinds are mixed on purpose: the home banners sit at positions 0, 2 and 4, and "other" matches
  // no kind and becomes an empty banner.
  list.banners = {Raw("A", "home-banner"), Raw("x", "support"),     Raw("B", "home-banner"),
                  Raw("l", "local"),       Raw("C", "home-banner"), Raw("e", "other")};
  EXPECT_EQ(Ids(list.GetOrderedBanners<HomeCloudAdsBanner>()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(list.GetOrderedBanners<FullscreenCloudAdsBanner>().empty());

  // Clicking through the banner itself marks it in the registry's storage.
  list.All()[2]->OnClick();
  EXPECT_TRUE(StorageRegistry::Instance().AdsBanners().IsClicked("B"));
  // B moves behind the unclicked A and C. The list itself is unchanged; the order is worked out
  // from the click marks at each call.
  EXPECT_EQ(Ids(list.GetOrderedBanners<HomeCloudAdsBanner>()), (std::vector<std::string>{"A", "C", "B"}));

  // Once every home banner is clicked there is nothing left to put first, so plain list order A,
  // B, C returns, whatever order the clicks came in.
  StorageRegistry::Instance().AdsBanners().MarkClicked("A");
  StorageRegistry::Instance().AdsBanners().MarkClicked("C");
  EXPECT_EQ(Ids(list.GetOrderedBanners<HomeCloudAdsBanner>()), (std::vector<std::string>{"A", "B", "C"}));

  // The base kind takes every banner, the local and empty ones too; the empty one has no id.
  EXPECT_EQ(Ids(list.GetOrderedBanners<CloudAdsBanner>()),
            (std::vector<std::string>{"x", "l", "", "A", "B", "C"}));
}

}  // namespace
}  // namespace tapline
