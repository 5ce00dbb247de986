// The free-play boost buttons and the item store, tapped as a player does.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/browse/freeplay/boost_item_ui.h"
#include "game/rewards/boosts/boost_item.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Taps the boost buttons and the store popup on the free-play screen and checks three things
// together: the labels, the stored counts and coins, and the active flags in `BoostItemState`. A
// test sets counts or coins, calls `Open`, then reaches parts by their path below the screen. The
// flags are static and outlive a test, so the fixture clears them on both sides; the rules fixture
// further down inherits all this for cases that need direct calls or changed prices.
class BoostItemTapTest : public MenuTapTest {
 protected:
  // A flag left on by an earlier test would make the first tap here spend nothing, because an
  // active boost is not spent again.
  BoostItemTapTest() { BoostItemState::ResetAll(); }
  ~BoostItemTapTest() override { BoostItemState::ResetAll(); }

  // Must run before any helper that takes a path: `Part` dereferences `freePlay_` unchecked. The
  // ASSERT needs a void function and ends just this one, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  void Open() {
    freePlay_ = TapIntoFreePlay();
    ASSERT_NE(freePlay_, nullptr);
    Step(2);
  }
  // Paths start at the free-play screen, so an object of the same name elsewhere is not picked up.
  // An unknown path gives null.
  engine::GameObject* Part(const std::string& path) {
    engine::Transform* found = freePlay_->GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  // The path is part of the fallback text, so a failed comparison names the part that was not
  // found.
  std::string TextOf(const std::string& path) {
    engine::GameObject* part = Part(path);
    const engine::UiText* text = part ? part->GetComponent<engine::UiText>() : nullptr;
    return text ? text->Text() : "<missing " + path + ">";
  }
  // Asks for the whole chain of parents, so a part that is on inside a closed popup counts as
  // hidden. A missing part is hidden too, which means a false result does not prove that the path
  // is right.
  bool Shown(const std::string& path) {
    engine::GameObject* part = Part(path);
    return part && part->ActiveInHierarchy();
  }
  // "Health" becomes "ItemPanel/BoostItems/BtnBoostHealth"; callers append "/Num", "/Info" or
  // "/InUse" for the button's own parts.
  static std::string Button(const char* kind) { return std::string("ItemPanel/BoostItems/BtnBoost") + kind; }
  ::testing::AssertionResult TapPart(const std::string& path) { return Tap(Part(path)); }
  // The store's quantity and price labels.
  std::vector<std::string> StoreLabels() {
    return {TextOf("BuyItemStorePopup/Box/CoinOffer/Quantity"),
            TextOf("BuyItemStorePopup/Box/CoinOffer/BtnBuyByCoin/Price")};
  }
  // A press on the speed slider at `fraction` of its track.
  void PressSlider(float fraction) {
    // The point is worked out from the track's rectangle on screen: with x = 100 and width = 200,
    // a fraction of 0.28 presses at 156. The drag starts and ends there, so it is a press without
    // movement.
    const engine::Rect track = engine::testing::WholeScreenRect(*Part("ItemPanel/SpeedSliderPanel/Slider"));
    const engine::Vector2 at{track.x + fraction * track.width, track.y + track.height / 2};
    engine::testing::Drag(*world_, at, at, 1);
  }
  int DesignEvents(const std::string& name) const {
    int count = 0;
    // An event without a name reads as empty and is not counted.
    for (const auto& event : analytics_->Events())
      if (event.value("name", "") == name) ++count;
    return count;
  }

  // Null until `Open` has run; the test of the modes uses that to open the screen once.
  FreePlayController* freePlay_ = nullptr;
};

// Spending happens on the tap, before any song starts: 3 owned becomes 2, and the second tap must
// leave 2, the single event and the closed store as they are.
TEST_F(BoostItemTapTest, AnOwnedHealthIsSpentAtOnceAndASecondTapChangesNothing) {
  PlayerDataStore::SetBoostItemCount(BoostItemType::Health, 3);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(TextOf(Button("Health") + "/Num"), "3");
  EXPECT_EQ(TextOf(Button("Health") + "/Info"), "x2");
  EXPECT_FALSE(Shown(Button("Health") + "/InUse"));

  ASSERT_TRUE(TapPart(Button("Health")));
  EXPECT_EQ(TextOf(Button("Health") + "/Num"), "2");
  EXPECT_TRUE(Shown(Button("Health") + "/InUse"));
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 2);
  EXPECT_TRUE(BoostItemState::isHealthActive);
  EXPECT_EQ(DesignEvents("BoostItem:Health"), 1);

  ASSERT_TRUE(TapPart(Button("Health")));
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 2) << "an active boost spends nothing";
  EXPECT_EQ(DesignEvents("BoostItem:Health"), 1);
  EXPECT_FALSE(Shown("BuyItemStorePopup"));

  // Shown again, the screen's button keeps one click handler and shows the boost on.
  freePlay_->GetGameObject()->SetActive(false);
  // Switching the screen off and on runs its enabling code again. The count must still be 2, and
  // the mark must come back from the state, not from the tap.
  freePlay_->GetGameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(Shown(Button("Health") + "/InUse"));
  EXPECT_EQ(TextOf(Button("Health") + "/Num"), "2");
}

// At 20 coins each, three cost 60. Starting from 59 puts the first purchase one coin short, and
// the same purchase passes once the balance is 60.
TEST_F(BoostItemTapTest, TheStoreSellsAnyQuantityForCoinsAndTheButtonThenSpendsOne) {
  PlayerDataStore::SetCoins(59);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TapPart(Button("GhostTap")));
  ASSERT_TRUE(Shown("BuyItemStorePopup")) << "none owned: the store opens";
  EXPECT_FALSE(BoostItemState::isGhostTapActive);
  EXPECT_EQ(TextOf("BuyItemStorePopup/Box/CoinOffer/Info"), "Ghost");
  EXPECT_EQ(StoreLabels(), (std::vector<std::string>{"x1", "20"}));

  struct Press {
    const char* button;
    const char* quantity;
    const char* price;
  };
  // The presses go up to 3, down to 1, press down once more to show that 1 is the floor, then
  // return to 3. The price follows as quantity times 20, and the purchase below relies on ending
  // at x3.
  for (const Press& step :
       {Press{"BtnIncrease", "x2", "40"}, Press{"BtnIncrease", "x3", "60"}, Press{"BtnDecrease", "x2", "40"},
        Press{"BtnDecrease", "x1", "20"}, Press{"BtnDecrease", "x1", "20"}, Press{"BtnIncrease", "x2", "40"},
        Press{"BtnIncrease", "x3", "60"}}) {
    ASSERT_TRUE(TapPart(std::string("BuyItemStorePopup/Box/CoinOffer/") + step.button));
    EXPECT_EQ(StoreLabels(), (std::vector<std::string>{step.quantity, step.price})) << step.button;
  }

  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnBuyByCoin"));
  EXPECT_EQ(ShownToasts(), std::vector<std::string>{"Not enough coin!"});
  // A refusal must change nothing: coins, count and quantity are all checked, so a partial
  // purchase would be seen.
  EXPECT_EQ(PlayerDataStore::GetCoins(), 59);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::GhostTap), 0);
  EXPECT_TRUE(Shown("BuyItemStorePopup"));
  EXPECT_EQ(StoreLabels()[0], "x3") << "a refused purchase keeps the quantity";

  PlayerDataStore::SetCoins(60);
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnBuyByCoin"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 0);
  // 0 + 3 - 1 = 2: buying also uses one item at once, so no second tap on the boost is needed.
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::GhostTap), 2) << "three bought, one spent";
  EXPECT_TRUE(BoostItemState::isGhostTapActive);
  EXPECT_TRUE(Shown(Button("GhostTap") + "/InUse"));
  EXPECT_EQ(TextOf(Button("GhostTap") + "/Num"), "2");
  EXPECT_FALSE(Shown("BuyItemStorePopup"));
  EXPECT_EQ(ShownToasts().back(), "Successfully");

  // A later opening starts over at one.
  PlayerDataStore::SetBoostItemCount(BoostItemType::Health, 0);
  ASSERT_TRUE(TapPart(Button("Health")));
  // The popup was last left at x3 for another boost, so x1 here shows that the quantity is reset
  // on opening.
  EXPECT_EQ(StoreLabels(), (std::vector<std::string>{"x1", "20"}));
}

// The first ask finds only an interstitial, which pays on its close; by the second a rewarded video has
// loaded, and closing it before its end pays nothing.
TEST_F(BoostItemTapTest, OneWatchedAdGivesOneItemAndAnAdClosedEarlyOnlyReportsTheFailure) {
  ads_->SetFill(true);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TapPart(Button("Speed")));
  ASSERT_TRUE(Shown("BuyItemStorePopup"));
  // The quantity goes to 2 on purpose. One item given and one spent leaves 0, while an ad that
  // paid the chosen quantity would leave 1.
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnIncrease"));
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/AdOffer/BtnBuyByAds"));
  // The ad appears some steps after the tap, so the loop waits for it, for at most 120 steps. The
  // assertion after it tells an ad from a wait that ran out.
  for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
  ASSERT_FALSE(ads_->Shown().empty());
  const std::shared_ptr<engine::FullScreenAd> first = ads_->Shown().back();
  first->RaiseReward({});
  // The reward is raised twice before the close. It must count once: two payments less the one
  // spent would leave 1 instead of 0.
  first->RaiseReward({});
  first->closed.Raise();
  Step(3);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Speed), 0)
      << "one item whatever the quantity, then spent";
  EXPECT_TRUE(BoostItemState::isSpeedActive);
  EXPECT_FALSE(Shown("BuyItemStorePopup"));
  EXPECT_TRUE(Shown("ItemPanel/SpeedSliderPanel")) << "the speed boost opens its slider";
  EXPECT_EQ(DesignEvents("BoostItem:Speed"), 1);

  // The ad's loading overlay fades first.
  for (int i = 0; i < 300 && !Reachable(Part(Button("Health"))); ++i) Step();
  ASSERT_TRUE(TapPart(Button("Health")));
  ASSERT_TRUE(Shown("BuyItemStorePopup"));
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnIncrease"));
  // The first ad stays in the list of shown ads, so the second is recognised by the list growing,
  // not by its being non-empty.
  const size_t before = ads_->Shown().size();
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/AdOffer/BtnBuyByAds"));
  for (int i = 0; i < 120 && ads_->Shown().size() == before; ++i) Step();
  ASSERT_GT(ads_->Shown().size(), before);
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  Step(2);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 0);
  EXPECT_FALSE(BoostItemState::isHealthActive);
  EXPECT_FALSE(Shown(Button("Health") + "/InUse"));
  EXPECT_TRUE(Shown("BuyItemStorePopup"));
  // Nothing was paid, so the player can try again from the same offer, still at x2.
  EXPECT_EQ(StoreLabels()[0], "x2") << "the popup stays open with its quantity";
  EXPECT_EQ(ShownToasts().back(), "No ads or network is not available, please try again later");
}

// One owned item is spent by the first tap. Later taps on the active boost just close and open the
// slider, even with none left.
TEST_F(BoostItemTapTest, TheSpeedSliderStepsByTenthsAndReopensWhereItWasLeft) {
  PlayerDataStore::SetBoostItemCount(BoostItemType::Speed, 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(TextOf(Button("Speed") + "/Info"), "x1.0");
  EXPECT_FALSE(Shown("ItemPanel/SpeedSliderPanel"));
  ASSERT_TRUE(TapPart(Button("Speed")));
  EXPECT_EQ(TextOf(Button("Speed") + "/Num"), "0");
  ASSERT_TRUE(Shown("ItemPanel/SpeedSliderPanel"));
  auto* slider = Part("ItemPanel/SpeedSliderPanel/Slider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(TextOf(Button("Speed") + "/Info"), "x1.0");

  // 1 to 3 along the track: 0.28 of it is 1.56, shown and kept as 1.5.
  PressSlider(0.28f);
  // The slider keeps the raw position, 1 + 0.28 * 2 = 1.56, within a tolerance for the pixel
  // pressed. The label and the multiplier are cut down to the tenth: 1.5, where rounding to the
  // nearest would give 1.6.
  EXPECT_NEAR(slider->Value(), 1.56f, 0.02f);
  EXPECT_EQ(TextOf(Button("Speed") + "/Info"), "x1.5");
  EXPECT_FLOAT_EQ(BoostItemState::speedMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(BoostItemState::GetSpeedMultiplier(), 1.5f);

  ASSERT_TRUE(TapPart(Button("Speed")));
  EXPECT_FALSE(Shown("ItemPanel/SpeedSliderPanel"));
  EXPECT_FLOAT_EQ(BoostItemState::speedMultiplier, 1.5f) << "closing keeps the multiplier";
  ASSERT_TRUE(TapPart(Button("Speed")));
  EXPECT_TRUE(Shown("ItemPanel/SpeedSliderPanel"));
  // The reopened slider takes the kept multiplier, so it stands at 1.5 and no longer at the 1.56
  // that was pressed.
  EXPECT_FLOAT_EQ(slider->Value(), 1.5f);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Speed), 0) << "reopening spends nothing";
}

TEST_F(BoostItemTapTest, TheModeDecidesWhichButtonsShowEachTimeThePanelIsEnabled) {
  struct Row {
    GameMode mode;
    bool ghost;
  };
  for (const Row& row : {Row{GameMode::FreePlay, true}, Row{GameMode::RiduzIvuFreePlay, false},
                         Row{GameMode::FreePlayShottingGame, false}}) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    // Just the first round opens the screen; the later modes reuse it, which is what shows that
    // the panel decides anew on each enabling.
    if (!freePlay_) {
      ASSERT_NO_FATAL_FAILURE(Open());
    }
    LevelController::ins->gameMode = row.mode;
    // Setting the mode is not enough by itself: the panel is switched off and on so that it reads
    // the new one.
    Part("ItemPanel")->SetActive(false);
    Part("ItemPanel")->SetActive(true);
    EXPECT_EQ(Shown(Button("GhostTap")), row.ghost);
    // The two buttons follow different rules. FreePlay shows both, RiduzIvuFreePlay neither, and
    // FreePlayShottingGame hides GhostTap but keeps DerodEded.
    EXPECT_EQ(Shown(Button("DerodEded")), row.mode != GameMode::RiduzIvuFreePlay);
    EXPECT_TRUE(Shown(Button("Health")));
    EXPECT_TRUE(Shown(Button("Speed")));
  }
}

// The two speed-step kinds change nothing, ever; the store refuses a price that does not fit.
class BoostItemRulesTest : public BoostItemTapTest {};

TEST_F(BoostItemRulesTest, SpeedStepKindsNeverActAndNeverSpend) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (BoostItemType type : {BoostItemType::SpeedDown, BoostItemType::SpeedUp}) {
    PlayerDataStore::SetBoostItemCount(type, 2);
    // The component is built by hand with its type and store set, and the click handler is called
    // directly, so no button on the panel is needed for these kinds.
    auto* item = engine::GameObject::Create("Step")->AddComponent<BoostItem>();
    item->boostType = type;
    item->buyItemStorePopup = Part("BuyItemStorePopup")->GetComponent<BuyItemStorePopup>();
    item->OnBtnClick();
    EXPECT_FALSE(BoostItemState::FlagOf(type));
    EXPECT_EQ(PlayerDataStore::GetBoostItemCount(type), 2);
    // With 2 owned the click must not spend; with 0 owned it must not open the store, which is
    // what the other kinds do at zero.
    PlayerDataStore::SetBoostItemCount(type, 0);
    item->OnBtnClick();
    EXPECT_FALSE(Shown("BuyItemStorePopup")) << "no store for them either";
  }
}

TEST_F(BoostItemRulesTest, TheCharacterTestModesHideTheWholePanelWhenItFirstShows) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (const auto& [mode, shown] :
       {std::pair{GameMode::CharacterTest, false}, std::pair{GameMode::CharacterTestV2, false},
        std::pair{GameMode::FreePlay, true}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LevelController::ins->gameMode = mode;
    // A new panel is made in each round after the mode is set, because the check belongs to its
    // first showing. FreePlay is the counter-case: without it, a panel that always hid itself
    // would pass.
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<BoostItemUI>();
    Step(2);
    EXPECT_EQ(panel->ActiveSelf(), shown);
  }
}

TEST_F(BoostItemRulesTest, APriceThatDoesNotFitIsRefusedAndTheQuantityStopsAtItsCap) {
  PlayerDataStore::SetCoins(100);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(TapPart(Button("Health")));
  auto* store = Part("BuyItemStorePopup")->GetComponent<BuyItemStorePopup>();
  struct Row {
    int pricePerItem;
    int quantity;
  };
  // The first row overflows an int: 1073741823 * 3 = 3221225469, above 2147483647. The other
  // totals are -20 and -999, which would add coins if they were subtracted from the balance.
  for (const Row& row : {Row{std::numeric_limits<int>::max() / 2, 3}, Row{-20, 1}, Row{-1, 999}}) {
    SCOPED_TRACE(row.pricePerItem);
    // The override and the log capture live for one round, so each row must log its own refusal,
    // and the usual price is back for the cap check after the loop.
    ConfigOverride<int> price(GameConfig::NUM_COIN_PER_ITEM, row.pricePerItem);
    // Written straight into the store, since hundreds of presses would be needed to reach 999.
    store->numItem = row.quantity;
    engine::LogCapture log;
    ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnBuyByCoin"));
    EXPECT_TRUE(log.Contains("Item store: refused a price", engine::LogLevel::kError));
    EXPECT_EQ(PlayerDataStore::GetCoins(), 100) << "no coins added or taken";
    EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::Health), 0);
  }
  // Starting one below the cap, the first press reaches 999 and the second must change nothing.
  // The price label is 999 * 20 = 19980.
  store->numItem = BuyItemStorePopup::kMaxQuantity - 1;
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnIncrease"));
  ASSERT_TRUE(TapPart("BuyItemStorePopup/Box/CoinOffer/BtnIncrease"));
  EXPECT_EQ(StoreLabels(), (std::vector<std::string>{"x999", "19980"}));
}

}  // namespace
}  // namespace tapline::testing
