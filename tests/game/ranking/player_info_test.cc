/*
 * Checks the header that shows the player's coins and the controller that keeps such headers up to
 * date. Values are put straight into the player data store, a header is built, and a world step
 * lets it start, after which its text, its button and the stored ad count are compared. A later
 * coin change reaches a header only through the controller's update call, so the tests make that
 * call themselves. Another test replaces the controller's shared icon lookup and checks how an
 * avatar id is turned into a sprite.
 */
#include "game/ranking/player_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/stored_date.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

class PlayerInfoTest : public testing::SceneSwitchTest {
 protected:
  // Wires up the text and the button before the caller steps the world, because the header uses
  // both when it starts. The button is an object of its own, not a child of the root, so its
  // active flag can be read apart from the header's.
  PlayerInfo* MakeHeader(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* header = root->AddComponent<PlayerInfo>();
    header->coinText = root->AddComponent<engine::UiText>();
    header->getMoreCoinButton = engine::GameObject::Create("BtnGetMoreCoin");
    return header;
  }
};

TEST_F(PlayerInfoTest, EveryHeaderAliveShowsTheCoinsAfterAChange) {
  PlayerDataStore::SetCoins(120);
  PlayerInfo* first = MakeHeader("First");
  PlayerInfo* second = MakeHeader("Second");
  Step();
  EXPECT_EQ(first->coinText->Text(), "120");
  EXPECT_TRUE(first->getMoreCoinButton->ActiveSelf());

  PlayerDataStore::SetCoins(1500);
  PlayerDataStore::SetCoinAdsToday(GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY);
  // The first header goes before the update, so the controller must cope with a header that has
  // left while still reaching the second. From here on the pointer first must not be used.
  engine::DestroyImmediate(first->GetGameObject());
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  EXPECT_EQ(second->coinText->Text(), "1500") << "plain digits";
  EXPECT_FALSE(second->getMoreCoinButton->ActiveSelf()) << "today's ads are used up";
}

TEST_F(PlayerInfoTest, WithTheCoinSystemOffTheHeaderHidesYetStaysRegistered) {
  ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
  PlayerInfo* header = MakeHeader("Header");
  Step();
  // The header object itself is inactive by now, so the text expected below can only come from the
  // controller's update call.
  EXPECT_FALSE(header->GetGameObject()->ActiveSelf());
  PlayerDataStore::SetCoins(42);
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  EXPECT_EQ(header->coinText->Text(), "42");
}

TEST_F(PlayerInfoTest, AHeaderStartingOnANewDayResetsTheDaysAdCount) {
  const engine::DateTime today = GameClock::Now().Date();
  const struct {
    const char* what;
    std::optional<std::string> storedDate;  // none: nothing stored
    bool reset;
  } cases[] = {
      {"no date", std::nullopt, true},
      {"today", StoredDate::ToText(today), false},
      {"later today", StoredDate::ToText(today.AddDays(0.01)), false},
      {"yesterday", StoredDate::ToText(today.AddDays(-1)), true},
      {"tomorrow", StoredDate::ToText(today.AddDays(1)), false},
      {"unreadable", std::string("31.12.2026"), true},
  };
  // Only a stored day before today, or no readable date, counts as a new day. Today plus 0.01 days
  // is 14.4 minutes past midnight, still the same day, and a date of tomorrow keeps the count of 7
  // as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteKey("lastTimeGetMoreCoin");
    if (c.storedDate) engine::PlayerPrefs::SetString("lastTimeGetMoreCoin", *c.storedDate);
    // Read back through the store after the key is written, so the comparison below uses the date
    // as the store reports it. Without a reset the header must leave exactly this value; with one
    // it must store today's date with no time of day.
    const engine::DateTime before = PlayerDataStore::GetLastTimeGetMoreCoin();
    PlayerDataStore::SetCoinAdsToday(7);
    PlayerInfo* header = MakeHeader("Header");
    Step();
    EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), c.reset ? 0 : 7);
    EXPECT_EQ(PlayerDataStore::GetLastTimeGetMoreCoin().Ticks(), (c.reset ? today : before).Ticks());
    engine::DestroyImmediate(header->GetGameObject());
  }
}

TEST_F(PlayerInfoTest, WithTheCoinSystemOffAStartResetsNothing) {
  ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
  PlayerDataStore::SetCoinAdsToday(7);
  MakeHeader("Header");
  Step();
  EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), 7);
}

}  // namespace
}  // namespace tapline

namespace tapline {
namespace {

// A built-in avatar asks the icon lookup for its id and has its sprite before the call returns; a lookup
// without an icon fails.
TEST_F(PlayerInfoTest, ABuiltInAvatarIdAsksForItsIconAtOnce) {
  engine::Texture2D texture(4, 4);
  const auto first = engine::Sprite::Create(&texture), second = engine::Sprite::Create(&texture);
  first->SetName("icon-mira");
  second->SetName("icon-orin");
  // The services are shared by the whole program and the replacement below captures local sprites
  // by reference, so the old lookup has to be put back before this test returns.
  const auto saved = PlayerInfoController::services.characterIcon;
  PlayerInfoController::services.characterIcon = [&](std::string_view iconId) -> engine::Sprite* {
    return iconId == second->Name() ? second.get() : first.get();
  };
  struct Row {
    const char* id;
    const engine::Sprite* picture;
  };
  // The last two ids match no sprite name, so the replaced lookup falls back to the first picture.
  // Getting it shows that unknown and empty ids are handed to the lookup too.
  for (const Row& row : {Row{"icon-orin", second.get()}, Row{"icon-mira", first.get()},
                         Row{"nobody", first.get()}, Row{"", first.get()}}) {
    SCOPED_TRACE(row.id);
    const engine::Sprite* got = nullptr;
    bool failed = false;
    PlayerInfoController::Instance()->GetAvatarIcon(
        row.id, [&](engine::Sprite* sprite) { got = sprite; }, [&] { failed = true; });
    // No world step lies between the call and this check, so a sprite delivered a frame later
    // would leave got null and fail here.
    EXPECT_EQ(got, row.picture);
    EXPECT_FALSE(failed);
  }
  PlayerInfoController::services.characterIcon = [](std::string_view) -> engine::Sprite* { return nullptr; };
  bool failed = false;
  PlayerInfoController::Instance()->GetAvatarIcon(
      "icon-mira", [](engine::Sprite*) { FAIL(); }, [&] { failed = true; });
  EXPECT_TRUE(failed);
  PlayerInfoController::services.characterIcon = saved;
}

}  // namespace
}  // namespace tapline
