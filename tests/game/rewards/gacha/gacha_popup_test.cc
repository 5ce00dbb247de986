// The gacha popup and its button on the mode select, driven by taps: the paid draw, the spin of the
// highlight, the grant after it, closing and reopening, the automatic first opening, refused data, and a
// draw cut short by a closed screen or a killed process.
#include "game/rewards/gacha/gacha_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/core/game_config.h"
#include "game/rewards/gacha/gacha_controller.h"
#include "game/rewards/gacha/gacha_draw_record.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

// One price for the test gachas, so the tests can write ticket counts relative to it: kCost - 1 is
// one short, 2 * kCost pays twice.
constexpr int kCost = 5;

// A test catalogue on the mode select: gacha "wheel" paid with "ticket", its prizes coin rewards "c<k>"
// worth 10 * (k + 1) coins, all of weight 1 unless a test sets them.
class GachaPopupTest : public MenuTapTest {
 protected:
  GachaPopupTest() {
    item_.id = "ticket";
    item_.icon = picture_.get();
    Prizes(wheel_, 12);
    wheel_.id = "wheel";
    // "T_T" stands for a line break in a description; the popup is expected to show a newline in
    // its place.
    wheel_.description = "Five tickets a drawT_Tgood luck";
    // The catalogue refers to the fixture's own wheel_, so a test can change the gacha later by
    // writing to wheel_.
    collection_->listGachaMaster.emplace_back(&wheel_);
    // Ownership moves to the resource registry and collection_ is empty from here on. Tests that
    // add a gacha go through the returned pointer instead.
    catalogue_ = RegisterResource(GachaMasterCollection::kResourcePath, std::move(collection_));
  }

  void Prizes(GachaMaster& gacha, int count) {
    gacha.itemRequire = &item_;
    gacha.numItemPerRound = kCost;
    gacha.listRewards.clear();
    for (int k = 0; k < count; ++k) {
      const std::string id = "c" + std::to_string(k);
      // Rewards are kept by id and made on first use, so calling this again, or for a second
      // gacha, reuses the same objects and earlier pointers to them stay valid.
      std::unique_ptr<RewardData>& reward = rewards_[id];
      // The amount tells the prizes apart by the coins they pay: c1 gives 20, c3 gives 40.
      if (!reward) reward = std::make_unique<RewardData>(id, RewardType::GET_COIN, 10 * (k + 1));
      GachaRewardMaster prize;
      prize.name = id;
      prize.reward = reward.get();
      prize.weight = 1;
      gacha.listRewards.push_back(prize);
    }
  }
  // Only prize `k` can be drawn.
  void OnlyPrize(int k) {
    // This can be changed between draws with the popup open, because a draw works out its ranges
    // from the current weights.
    for (size_t i = 0; i < wheel_.listRewards.size(); ++i)
      wheel_.listRewards[i].weight = i == size_t(k) ? 1 : 0;
  }
  void OpenModeSelectWithTickets(int tickets) {
    PlayerDataStore::SetGachaItemCount("ticket", tickets);
    // An unseen gacha with enough tickets would open by itself; marking it as seen leaves the
    // opening to the test's tap.
    PlayerDataStore::SetGachaShown("wheel", 1);
    TapIntoModeSelect();
  }
  // The argument includes inactive objects, so a closed popup is found as well. Callers who need
  // an open one check ActiveSelf, and a null result means that no popup exists.
  GachaPopup* Popup() { return engine::FindObjectOfType<GachaPopup>(true); }
  GachaPopup* OpenByTile() {
    if (!Tap("BtnGacha")) return nullptr;
    GachaPopup* popup = Popup();
    return popup && popup->GetGameObject()->ActiveSelf() ? popup : nullptr;
  }
  engine::GameObject* Part(GachaPopup& popup, const std::string& path) {
    engine::Transform* found = popup.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  ::testing::AssertionResult TapDraw(GachaPopup& popup, double frame = 1.0 / 60.0) {
    // The frame length applies to the tap's own frames too, so a test that counts steps runs at
    // one speed from the press onwards.
    return engine::testing::Tap(*world_, Part(popup, "Shade/Content/Box/BtnDraw"), frame);
  }
  ::testing::AssertionResult TapClose(GachaPopup& popup) {
    return Tap(Part(popup, "Shade/Content/Box/BtnClose"));
  }
  static float ButtonAlpha(GachaPopup& popup) { return popup.buttonDrawImg->GetColor().a; }
  bool RewardPopupShown() {
    RewardSystem* system = RewardSystem::Ins();
    // Portrait and landscape have a reward popup of their own and either may be unset, so both are
    // looked at.
    for (RewardReceivedPopup* shown :
         {system->rewardReceivedPopup.Get(), system->rewardReceivedLandscapePopup.Get()})
      if (shown && shown->GetGameObject()->ActiveInHierarchy()) return true;
    return false;
  }
  // Taps draw at 30 frames a second, one spin step a frame, and counts the steps until the head rests.
  int StepsOfADraw(GachaPopup& popup) {
    // Read before the tap, since the head may already have moved by the time the tap returns.
    const int start = popup.currentIndex;
    if (!TapDraw(popup, 1.0 / 30)) return -1;
    // The frame of the release may have made the first step.
    int steps = (popup.currentIndex - start + popup.cellCount) % popup.cellCount;
    int seen = popup.currentIndex;
    for (int frame = 0; frame < 1000 && popup.isSpinning; ++frame) {
      Step(1, 1.0 / 30);
      // Counting changes of the index works because the head moves at most one cell a frame; two
      // steps in one frame would be counted as one. The cap of 1000 frames ends the loop if the
      // spin does not.
      if (popup.currentIndex != seen) ++steps;
      seen = popup.currentIndex;
    }
    return steps;
  }
  // Taps the reward popup's OK.
  void CloseRewardPopup() {
    RewardReceivedPopup* shown = RewardSystem::Ins()->GetRewardReceivedPopup();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Tap(shown->GetTransform()->Find("Shade/Box/BtnClose")->GetGameObject()));
  }
  // Steps past the grant and the 0.5 s after it, and closes the reward popup.
  void FinishDraw(GachaPopup& popup) {
    // Waits on isDrawing, which stays set for a while after isSpinning clears. Leaving earlier
    // would let the next tap on draw or close fall into a draw still in progress.
    for (int i = 0; i < 200 && popup.isDrawing; ++i) Step();
    CloseRewardPopup();
  }

  // Declared before item_, whose icon points to it, so it is destroyed after it.
  std::unique_ptr<engine::Sprite> picture_ =
      engine::Sprite::Owning(std::make_unique<engine::Texture2D>(8, 8));
  ItemMaster item_;
  GachaMaster wheel_;
  std::map<std::string, std::unique_ptr<RewardData>> rewards_;
  std::unique_ptr<GachaMasterCollection> collection_ = std::make_unique<GachaMasterCollection>();
  GachaMasterCollection* catalogue_ = nullptr;
  ConfigOverride<int> on_{GameConfig::GACHA_SYSTEM_ENABLE, 1};
};

TEST_F(GachaPopupTest, ASpinLapsFiveTimesFromWhereTheLastStoppedAndRestsOnThePrize) {
  OpenModeSelectWithTickets(3 * kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->listRewardUI.size(), 12u);
  struct Row {
    int from, target, steps;
  };
  // The steps are five laps of twelve plus target minus start, without wrapping the difference: 60
  // + 7 - 0 = 67, then 60 + 3 - 7 = 56, then 60 + 0 - 3 = 57. Each row starts where the one before
  // stopped, so their order matters.
  for (const Row& row : {Row{0, 7, 67}, Row{7, 3, 56}, Row{3, 0, 57}}) {
    OnlyPrize(row.target);
    ASSERT_EQ(popup->currentIndex, row.from) << "the head stays between draws";
    EXPECT_EQ(StepsOfADraw(*popup), row.steps) << row.from << " to " << row.target;
    EXPECT_EQ(popup->currentIndex, row.target);
    // The prize lit, the four cells behind it dark, every other cell passed at 0.2.
    for (int k = 0; k < 12; ++k) {
      // How many steps ago the head was on cell k. With the head on 7, cell 5 is 2 behind and
      // dark, cell 2 is 5 behind and back at 0.2, and cell 8, just ahead, counts as 11 behind.
      const int behind = (row.target - k + 12) % 12;
      const float expected = behind == 0 ? 1 : behind < GachaPopup::kTrail ? 0 : 0.2f;
      EXPECT_FLOAT_EQ(popup->listRewardUI[k]->Highlight(), expected)
          << "cell " << k << " after " << row.target;
    }
    FinishDraw(*popup);
  }
}

TEST_F(GachaPopupTest, AtMostOneStepAFrameTheExcessDropped) {
  OpenModeSelectWithTickets(kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  // From cell 0 to prize 0 is 60 steps, far more than the 15 counted below, so the spin cannot end
  // during the measurement.
  OnlyPrize(0);
  ASSERT_TRUE(TapDraw(*popup));
  for (const double frame : {1.0 / 60, 0.1, 0.5}) {
    const int before = popup->currentIndex;
    int moved = 0;
    for (int i = 0; i < 6; ++i) {
      const int at = popup->currentIndex;
      Step(1, frame);
      moved += popup->currentIndex != at;
    }
    // Six frames of 1/60 s make three steps, one every second frame. At 0.1 s and 0.5 s each frame
    // is longer than the interval and makes one step, so the time left over does not turn into
    // extra steps.
    EXPECT_EQ(moved, frame < popup->spinStepInterval ? 3 : 6) << frame << " from " << before;
  }
}

TEST_F(GachaPopupTest, TheCountFallsAtTheTapAndTheButtonDimsOnlyAfterTheGrant) {
  OpenModeSelectWithTickets(kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->numItemPerRoundText->Text(), "x5");
  EXPECT_EQ(popup->descriptionText->Text(), "Five tickets a draw\ngood luck");
  EXPECT_EQ(popup->iconItemInfo->GetSprite(), item_.icon.Get());
  // Prize 2 is worth 30 coins, the amount checked after the grant.
  OnlyPrize(2);
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(TapDraw(*popup));
  // The tickets are paid at the tap, before the spin shows its result. The button keeps its look
  // until the grant, although the count of 0 no longer pays for a draw.
  EXPECT_EQ(popup->numPlayerItemText->Text(), "0");
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount("ticket"), 0);
  EXPECT_FLOAT_EQ(ButtonAlpha(*popup), 1) << "not dimmed during the spin";
  EXPECT_TRUE(popup->buttonDrawEffect->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins) << "the prize comes after the spin";
  std::vector<std::string> designs;
  // Reading with a default lets events that lack one of the fields pass by without an exception.
  for (const auto& event : analytics_->Events())
    if (event.value("type", "") == "design") designs.push_back(event.value("name", ""));
  EXPECT_EQ(std::count(designs.begin(), designs.end(), "Gacha:wheel:Draw"), 1);
  // Waits for the reward popup and not for the end of the spin, since the grant comes a little
  // after the head has stopped.
  for (int i = 0; i < 600 && !RewardPopupShown(); ++i) Step();
  ASSERT_TRUE(RewardPopupShown());
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 30);
  EXPECT_FLOAT_EQ(ButtonAlpha(*popup), GachaPopup::kUnaffordableAlpha);
  EXPECT_FALSE(popup->buttonDrawEffect->ActiveSelf());
  // The record of a paid draw has to be gone once the prize is granted, or the next start would
  // grant it again.
  EXPECT_FALSE(GachaDrawRecord::IsPending(wheel_));
}

TEST_F(GachaPopupTest, OneItemShortShowsTheToastEachTimeAndPaysNothing) {
  OpenModeSelectWithTickets(kCost - 1);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(ButtonAlpha(*popup), GachaPopup::kUnaffordableAlpha);
  for (int tap = 1; tap <= 2; ++tap) {
    ASSERT_TRUE(TapDraw(*popup));
    const std::vector<std::string> toasts = ShownToasts();
    ASSERT_FALSE(toasts.empty()) << tap;
    EXPECT_EQ(toasts.back(), "Not enough item!!!");
    EXPECT_FALSE(popup->isDrawing);
    EXPECT_EQ(PlayerDataStore::GetGachaItemCount("ticket"), kCost - 1);
    // Gives the first toast time to go before the second tap, which should raise one of its own.
    Step(200);
  }
}

TEST_F(GachaPopupTest, CloseWaitsUntilTheDrawIsOverAndAReopenedPopupIsTheSame) {
  // Two tickets remain after the draw; the four added while the popup is closed make the 6
  // expected at the end.
  OpenModeSelectWithTickets(kCost + 2);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  OnlyPrize(4);
  ASSERT_TRUE(TapDraw(*popup));
  ASSERT_TRUE(TapClose(*popup));
  EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()) << "closing during the spin does nothing";
  for (int i = 0; i < 600 && popup->isSpinning; ++i) Step();
  // A third of a second into the 0.7 s after the stop, the reward popup closed.
  Step(20);
  ASSERT_TRUE(RewardPopupShown());
  CloseRewardPopup();
  ASSERT_TRUE(TapClose(*popup));
  EXPECT_TRUE(popup->GetGameObject()->ActiveSelf()) << "nor during the 0.7 s after it";
  // Thirty more frames bring the time since the stop to at least 50 frames, about 0.83 s, which is
  // past the wait.
  Step(30);
  ASSERT_TRUE(TapClose(*popup));
  EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());

  PlayerDataStore::AddGachaItemCount("ticket", 4);
  // Changed while the popup is closed, to show what reopening reads again: the ticket count is
  // refreshed, but the cell keeps the "x10" it was first filled with.
  rewards_["c0"]->num = 999;
  GachaPopup* again = OpenByTile();
  EXPECT_EQ(again, popup) << "one popup per gacha";
  EXPECT_EQ(again->currentIndex, 4) << "the head where it stopped";
  EXPECT_EQ(again->numPlayerItemText->Text(), "6");
  EXPECT_EQ(again->listRewardUI[0]->numText->Text(), "x10") << "the cells are filled once";
  EXPECT_FLOAT_EQ(again->listRewardUI[4]->Highlight(), 1);
}

TEST_F(GachaPopupTest, AnItemGrantedElsewhereRefreshesTheShownCount) {
  OpenModeSelectWithTickets(1);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  const RewardData tickets("tickets", RewardType::GET_ITEM, 4);
  RewardData named = tickets;
  // The item to add is found through specialRewardId, not through the reward's own id. One ticket
  // plus four reaches the cost of five, so the button must light up as well.
  named.specialRewardId = "ticket";
  RewardSystem::Ins()->HandleReceivedReward(named);
  EXPECT_EQ(popup->numPlayerItemText->Text(), "5");
  EXPECT_FLOAT_EQ(ButtonAlpha(*popup), 1);
}

// Twelve cells over six prizes: each prize on two cells, and a spin rests on either about half the time.
TEST_F(GachaPopupTest, APrizeOnTwoCellsStopsOnEitherAboutHalfTheTime) {
  // The prizes are cut to six before the popup opens, since its cells are filled once. Cell k then
  // shows prize k % 6, so prize 2 is on cells 2 and 8.
  Prizes(wheel_, 6);
  OpenModeSelectWithTickets(kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(popup->listRewardUI[k]->rewardId, "c" + std::to_string(k % 6)) << k;
  engine::Random::InitState(11);
  constexpr int kPicks = 10'000;
  for (int prize = 0; prize < 6; ++prize) {
    int first = 0;
    for (int i = 0; i < kPicks; ++i) {
      const int cell = popup->TargetCellOf(*rewards_["c" + std::to_string(prize)]);
      ASSERT_TRUE(cell == prize || cell == prize + 6) << cell;
      first += cell == prize;
    }
    // Over 10,000 even picks the share has a standard deviation of 0.005, so the tolerance is four
    // deviations wide, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(first / double(kPicks), 0.5, 0.02) << prize;
  }
}

TEST_F(GachaPopupTest, DataThatCannotBeDrawnIsRefusedBeforeAnythingIsPaid) {
  struct Row {
    const char* name;
    int prizes;
    float weight;
  };
  // Thirteen prizes on twelve cells leave c12 without a place to stop. The draw must be refused at
  // each tap, not just when c12 would come up, because by then the items would be paid.
  for (const Row& row : {Row{"a prize on no cell", 13, 1}, Row{"all weights 0", 12, 0}}) {
    Prizes(wheel_, row.prizes);
    for (GachaRewardMaster& prize : wheel_.listRewards) prize.weight = row.weight;
    OpenModeSelectWithTickets(2 * kCost);
    GachaPopup* popup = OpenByTile();
    ASSERT_NE(popup, nullptr) << row.name;
    ASSERT_TRUE(TapDraw(*popup)) << row.name;
    EXPECT_FALSE(popup->isDrawing) << row.name;
    EXPECT_EQ(PlayerDataStore::GetGachaItemCount("ticket"), 2 * kCost) << row.name;
    EXPECT_FALSE(GachaDrawRecord::IsPending(wheel_)) << row.name;
    ASSERT_TRUE(TapClose(*popup));
  }
}

TEST_F(GachaPopupTest, AGachaWhoseTemplateIsNoPopupOpensNothing) {
  OpenModeSelectWithTickets(kCost);
  // The template is a plain object with no GachaPopup on it. It is set after the screen has
  // opened, so it takes effect at the tap.
  wheel_.customGachaPopup = engine::GameObject::Create("NotAPopup");
  ASSERT_TRUE(Tap("BtnGacha"));
  EXPECT_EQ(Popup(), nullptr) << "logged";
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount("ticket"), kCost);
}

TEST_F(GachaPopupTest, TheButtonShowsForOneOpenGachaAndOpensNothingForTwo) {
  GachaMaster second;
  second.id = "second";
  Prizes(second, 12);
  // Added before the mode select opens, which is when the open gachas are gathered. Both are
  // marked as seen, so neither opens by itself.
  catalogue_->listGachaMaster.emplace_back(&second);
  PlayerDataStore::SetGachaShown("second", 1);
  OpenModeSelectWithTickets(kCost);
  ASSERT_TRUE(Tap("BtnGacha")) << "shown while gachas are open";
  EXPECT_EQ(Popup(), nullptr) << "two open gachas: nothing";

  // An end time in the past closes the second gacha, which leaves one open, and the button leads
  // to it.
  second.endTime = "01/01/2001";
  OpenModeSelectWithTickets(kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gachaMaster.Get(), &wheel_);
}

TEST_F(GachaPopupTest, TheSwitchOffHidesTheButton) {
  ConfigOverride<int> off(GameConfig::GACHA_SYSTEM_ENABLE, 0);
  OpenModeSelectWithTickets(kCost);
  auto* controller = engine::FindObjectOfType<GachaController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->gachaButton);
  EXPECT_FALSE(controller->gachaButton->ActiveSelf());
  EXPECT_TRUE(controller->activeGachas.empty());
  // Called directly because a hidden button cannot be tapped; the handler must also open nothing
  // when no gacha is active.
  controller->OnClickGachaButton();
  EXPECT_EQ(Popup(), nullptr);
}

// The first unseen open gacha opens by itself on the mode select when a draw is affordable, once.
TEST_F(GachaPopupTest, AnUnseenAffordableGachaOpensByItselfOnceOnTheModeSelectOnly) {
  struct Row {
    const char* name;
    int tickets;
    bool opens;
  };
  // The order matters: the row with too few items must leave the gacha unseen, or the next row
  // could not open it.
  for (const Row& row : {Row{"too few items", kCost - 1, false}, Row{"affordable", kCost, true}}) {
    PlayerDataStore::SetGachaItemCount("ticket", row.tickets);
    TapIntoModeSelect();
    Step(2);
    GachaPopup* popup = Popup();
    EXPECT_EQ(popup && popup->GetGameObject()->ActiveSelf(), row.opens) << row.name;
    EXPECT_EQ(PlayerDataStore::IsGachaShown("wheel"), row.opens) << row.name;
    if (popup) {
      ASSERT_TRUE(TapClose(*popup));
    }
  }
  // The tickets are still there, since opening costs nothing, so the seen mark alone keeps the
  // popup closed this time.
  TapIntoModeSelect();
  Step(2);
  EXPECT_EQ(Popup(), nullptr) << "once only";
}

TEST_F(GachaPopupTest, TheAutomaticOpeningWaitsForTheFirstUnseenGachaAndStaysOffOtherScreens) {
  GachaMaster second;
  second.id = "second";
  Prizes(second, 12);
  ItemMaster coupon;
  coupon.id = "coupon";
  // The second gacha is paid with another item, so it can be affordable while the wheel, earlier
  // in the catalogue, is not. It must neither open in the wheel's place nor be marked as seen.
  second.itemRequire = &coupon;
  catalogue_->listGachaMaster.emplace_back(&second);
  PlayerDataStore::SetGachaItemCount("coupon", kCost);
  PlayerDataStore::SetGachaItemCount("ticket", 0);
  TapIntoModeSelect();
  Step(2);
  EXPECT_EQ(Popup(), nullptr) << "the first unseen lacks items";
  EXPECT_FALSE(PlayerDataStore::IsGachaShown("second"));

  // The wheel could open now, so the screen is the one thing that holds it back.
  PlayerDataStore::SetGachaItemCount("ticket", kCost);
  OpenWonResult(0);
  EXPECT_EQ(Popup(), nullptr) << "not on the result screen";
  EXPECT_FALSE(PlayerDataStore::IsGachaShown("wheel"));
}

// A draw whose screen goes away mid-spin grants its prize at once; a record left by a killed process is
// granted once at the next start; one whose prize is gone gives the items back.
TEST_F(GachaPopupTest, ADrawCutShortIsGrantedOnceOrRefunded) {
  OpenModeSelectWithTickets(kCost);
  GachaPopup* popup = OpenByTile();
  ASSERT_NE(popup, nullptr);
  OnlyPrize(1);
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(TapDraw(*popup));
  ASSERT_TRUE(popup->isSpinning);
  ASSERT_TRUE(GachaDrawRecord::IsPending(wheel_));
  // Leaving the mode select takes the popup away mid-spin. The prize was settled at the tap, so it
  // can be granted without the spin: prize 1, 20 coins.
  Open(SceneController::SCENE_HOME);
  Step(3);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 20) << "granted as the popup went";
  EXPECT_FALSE(GachaDrawRecord::IsPending(wheel_));
  CloseRewardPopup();

  // A record as a killed process leaves it: paid, not granted.
  struct Row {
    const char* name;
    // The text is the number of items paid, a space and the reward's id. "5 c3" pays the 40 coins
    // of c3, "5 gone" gives five tickets back, and text that cannot be read gives nothing but is
    // still cleared.
    std::string record;
    int coins, tickets;
  };
  const Row rows[] = {
      {"the prize", "5 c3", 40, 0},
      {"a prize the gacha lost", "5 gone", 0, 5},
      {"damaged text", "x", 0, 0},
  };
  for (const Row& row : rows) {
    PlayerDataStore::SetGachaItemCount("ticket", 0);
    // The key is "gachaDraw_" followed by the gacha's id. The tickets were set to 0 first, so the
    // count afterwards is exactly what was given back.
    engine::PlayerPrefs::SetString("gachaDraw_wheel", row.record);
    const int before = PlayerDataStore::GetCoins();
    TapIntoModeSelect();
    EXPECT_EQ(PlayerDataStore::GetCoins() - before, row.coins) << row.name;
    EXPECT_EQ(PlayerDataStore::GetGachaItemCount("ticket"), row.tickets) << row.name;
    EXPECT_FALSE(GachaDrawRecord::IsPending(wheel_)) << row.name;
    if (RewardPopupShown()) CloseRewardPopup();
    // Entering again must add nothing; the coins are still compared with the amount from before
    // the first entry.
    TapIntoModeSelect();
    EXPECT_EQ(PlayerDataStore::GetCoins() - before, row.coins) << row.name << ": once";
  }
}

}  // namespace
}  // namespace tapline::testing
