#include "game/ranking/player_info.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

class PlayerInfoTest : public testing::SceneSwitchTest {
 protected:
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
  engine::DestroyImmediate(first->GetGameObject());
  PlayerInfoController::Instance().UpdatePlayerCoin();
  EXPECT_EQ(second->coinText->Text(), "1500") << "plain digits";
  EXPECT_FALSE(second->getMoreCoinButton->ActiveSelf()) << "today's ads are used up";
}

TEST_F(PlayerInfoTest, WithTheCoinSystemOffTheHeaderHidesYetStaysRegistered) {
  ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
  PlayerInfo* header = MakeHeader("Header");
  Step();
  EXPECT_FALSE(header->GetGameObject()->ActiveSelf());
  PlayerDataStore::SetCoins(42);
  PlayerInfoController::Instance().UpdatePlayerCoin();
  EXPECT_EQ(header->coinText->Text(), "42");
}

}  // namespace
}  // namespace tapline

namespace tapline {
namespace {

// A built-in avatar is the character icon of its name, or the first icon; an uploaded one, or no icons at
// all, cannot be had.
TEST(AvatarIconTest, ABuiltInIdNamesItsIconAndAnUnknownOneTakesTheFirst) {
  engine::Texture2D texture(4, 4);
  const auto first = engine::Sprite::Create(&texture), second = engine::Sprite::Create(&texture);
  first->SetName("icon-mira");
  second->SetName("icon-orin");
  const PlayerInfoController::CharacterIcons saved = PlayerInfoController::characterIcons;
  PlayerInfoController::characterIcons = [&] {
    return std::vector<engine::Ref<engine::Sprite>>{first.get(), second.get()};
  };
  struct Row {
    const char* id;
    const engine::Sprite* picture;  // null: the failure
  };
  for (const Row& row : {Row{"icon-orin", second.get()}, Row{"icon-mira", first.get()},
                         Row{"nobody", first.get()}, Row{"", first.get()}, Row{"custom_42", nullptr}}) {
    SCOPED_TRACE(row.id);
    const engine::Sprite* got = nullptr;
    bool failed = false;
    PlayerInfoController::GetAvatarIcon(
        row.id, [&](engine::Sprite* sprite) { got = sprite; }, [&] { failed = true; });
    EXPECT_EQ(got, row.picture);
    EXPECT_EQ(failed, row.picture == nullptr);
  }
  PlayerInfoController::characterIcons = [] { return std::vector<engine::Ref<engine::Sprite>>{}; };
  bool failed = false;
  PlayerInfoController::GetAvatarIcon(
      "icon-mira", [](engine::Sprite*) { FAIL(); }, [&] { failed = true; });
  EXPECT_TRUE(failed);
  PlayerInfoController::characterIcons = saved;
}

}  // namespace
}  // namespace tapline
