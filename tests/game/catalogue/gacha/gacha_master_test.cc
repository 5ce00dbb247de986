// The gacha records: sale periods on the game clock, descriptions by language, the shipped catalogue.
#include "game/catalogue/gacha/gacha_master.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/render/render_resources.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/rewards/reward_data.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/reward_content.h"
#include "game/storage/game_clock.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// The result is dereferenced without a check, so callers pass parts that form a real calendar
// date.
engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return *engine::DateTime::FromParts(year, month, day, hour, minute);
}

// Each test fills one collection with its own records and reads it back at a fixed moment. The
// clock and the debug flag are process-wide, so the constructor and destructor set and reset them
// around every test.
class GachaRecordsTest : public engine::testing::WorldTest {
 protected:
  GachaRecordsTest() {
    // The lambda captures the fixture and reads now_ at each call, so the clock must not outlive
    // the fixture.
    GameClock::SetDeviceClock([this] { return now_; });
    GameClock::ClearDebugOffset();
  }
  // Taking the device clock away drops the lambda that points into this object. The offset and the
  // debug flag are reset too, or the next test would run on this one's time.
  ~GachaRecordsTest() override {
    GameClock::SetDeviceClock(nullptr);
    GameClock::ClearDebugOffset();
    DebugMode::on = false;
  }
  // Adds a record that is owned by gachas_ and listed in collection_. It sits behind a unique_ptr,
  // so the pointer returned here and the one in the collection stay good when the vector grows.
  GachaMaster* Gacha(const std::string& id, std::string start, std::string end) {
    auto& gacha = gachas_.emplace_back(std::make_unique<GachaMaster>());
    gacha->id = id;
    gacha->startTime = std::move(start);
    gacha->endTime = std::move(end);
    collection_.listGachaMaster.emplace_back(gacha.get());
    return gacha.get();
  }
  // A set drops the order and any repeats, so this answers only which gachas are active. The order
  // is checked on the returned vector itself.
  std::set<std::string> ActiveIds() const {
    std::set<std::string> ids;
    for (const GachaMaster* gacha : collection_.GetActiveGachas()) ids.insert(gacha->id);
    return ids;
  }

  engine::DateTime now_ = At(2026, 12, 24, 18, 30);
  // Declared before collection_, so it is destroyed after it and the listed records outlive the
  // list that points at them.
  std::vector<std::unique_ptr<GachaMaster>> gachas_;
  GachaMasterCollection collection_;
};

TEST_F(GachaRecordsTest, APeriodStartsInclusivelyEndsExclusivelyInEitherDateForm) {
  struct Row {
    const char* name;
    const char* start;
    const char* end;
    bool active;
  };
  // All rows are judged at 12/24/2026 18:30. A start equal to that minute is already open and an
  // end equal to it is already closed. An empty bound sets no limit, while a text that can't be
  // read closes the gacha, even when the other bound is fine.
  const Row rows[] = {
      {"no period", "", "", true},
      {"starts now", "12/24/2026 18:30", "", true},
      {"starts now, year first", "2026-12-24 18:30", "", true},
      {"starts a minute on", "12/24/2026 18:31", "", false},
      {"ends now", "", "12/24/2026 18:30", false},
      {"ends now, year first", "", "2026-12-24 18:30", false},
      {"ends a minute on", "", "12/24/2026 18:31:00", true},
      {"a date alone is midnight", "12/24/2026", "12/25/2026", true},
      {"ended at midnight", "", "2026-12-24", false},
      {"start after end", "12/25/2026 00:00", "12/23/2026 00:00", false},
      {"unreadable start", "soon", "", false},
      {"unreadable end", "", "13/45/2026 99:99", false},
      {"readable start, unreadable end", "12/01/2026", "later", false},
  };
  // Every row goes into the same collection with its name as the id, so the names must differ for
  // the set comparison to see each row.
  for (const Row& row : rows) Gacha(row.name, row.start, row.end);
  std::set<std::string> expected;
  for (const Row& row : rows)
    if (row.active) expected.insert(row.name);
  EXPECT_EQ(ActiveIds(), expected);
}

TEST_F(GachaRecordsTest, TheActiveListFollowsTheDebugClockAndKeepsCatalogueOrder) {
  Gacha("winter", "12/20/2026", "01/01/2027");
  Gacha("spring", "03/01/2027", "");
  Gacha("always", "", "");
  // The debug time is set while debug mode is still off, so the list is still judged at
  // 12/24/2026: winter is running and spring has not begun.
  GameClock::SetDebugNow(At(2027, 3, 2));
  EXPECT_EQ(ActiveIds(), (std::set<std::string>{"winter", "always"}))
      << "the offset counts only in debug mode";
  DebugMode::on = true;
  // On 03/02/2027 winter, which ended on 01/01, is gone and spring, open since 03/01, is in. The
  // vector is read by index because the catalogue order matters here.
  std::vector<GachaMaster*> active = collection_.GetActiveGachas();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0]->id, "spring");
  EXPECT_EQ(active[1]->id, "always");
  active.clear();
  EXPECT_EQ(collection_.listGachaMaster.size(), 3u) << "the returned list is the caller's own";
}

TEST_F(GachaRecordsTest, TheDescriptionFollowsTheLanguageAndAnEmptyEntryStaysEmpty) {
  GachaMaster gacha;
  gacha.description = "default";
  gacha.descriptions = {"deutsch", "english", ""};
  struct Row {
    int language;
    int enabled;
    const char* shown;
  };
  // The language is an index into the three descriptions. Entry 2 exists but is empty and is shown
  // as it is, index 5 is past the end and falls back to the default, and with the setting at 0
  // even the valid index 1 gives the default.
  for (const Row& row : {Row{1, 1, "english"}, Row{0, 1, "deutsch"}, Row{2, 1, ""}, Row{5, 1, "default"},
                         Row{1, 0, "default"}}) {
    ConfigOverride<int> enabled(GameConfig::SETTING_LANGUAGE_ENABLE, row.enabled);
    SettingsStore::SetCurrentLanguage(row.language);
    EXPECT_EQ(gacha.DescriptionByCurrentLanguage(), row.shown) << row.language << " " << row.enabled;
  }
}

TEST_F(GachaRecordsTest, NewRecordsHoldTheirDefaults) {
  const GachaMaster gacha;
  EXPECT_EQ(gacha.numItemPerRound, 5);
  EXPECT_TRUE(gacha.descriptions.empty());
  EXPECT_TRUE(gacha.startTime.empty() && gacha.endTime.empty());
  // No required item has been assigned, and the id is then empty.
  EXPECT_TRUE(gacha.ItemId().empty());
  const GachaRewardMaster prize;
  EXPECT_EQ(prize.weight, 0);
  EXPECT_EQ(prize.customColor, (engine::Color{1, 1, 1, 1}));
}

// The shipped catalogue: one open gacha paid with spin tickets, eight prizes of positive weight, each a
// reward with a picture, on the game's own sprites.
TEST_F(GachaRecordsTest, TheShippedCatalogueLoadsOneOpenGachaOfEightPrizes) {
  // Registration comes before the load, because the checks below expect decoded pictures and
  // rewards of their concrete type.
  engine::RegisterImageLoaders();
  RegisterRewardContent();
  RegisterGachaContent();
  // This reference is held to the end of the test, since the active list below consists of plain
  // pointers into the catalogue.
  const engine::Ref<GachaMasterCollection> shipped =
      engine::DataAssets::Load<GachaMasterCollection>(GachaMasterCollection::kResourcePath);
  ASSERT_TRUE(shipped);
  const std::vector<GachaMaster*> active = shipped->GetActiveGachas();
  // Open is judged at the fixture's moment in December 2026, so a change to the shipped sale
  // period can make this fail.
  ASSERT_EQ(active.size(), 1u);
  const GachaMaster& gacha = *active[0];
  EXPECT_EQ(gacha.ItemId(), "spin-ticket");
  EXPECT_TRUE(gacha.itemRequire->icon);
  EXPECT_GT(gacha.numItemPerRound, 0);
  ASSERT_EQ(gacha.listRewards.size(), 8u);
  std::set<std::string> ids;
  for (const GachaRewardMaster& prize : gacha.listRewards) {
    // The cast gives null both for a prize without a reward and for a reward of another type, so
    // one check covers the two.
    const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
    ASSERT_NE(reward, nullptr) << prize.name;
    ids.insert(reward->id);
    // A new prize has weight 0, so one whose weight was never filled in is caught here.
    EXPECT_GT(prize.weight, 0) << prize.name;
    EXPECT_TRUE(prize.icon) << prize.name;
    EXPECT_TRUE(reward->icon) << prize.name;
  }
  EXPECT_EQ(ids.size(), 8u) << "every prize a reward of its own";
  EXPECT_NE(gacha.DescriptionByCurrentLanguage().find("T_T"), std::string::npos) << "a two-line text";
}

}  // namespace
}  // namespace tapline::testing
