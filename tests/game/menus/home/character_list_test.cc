#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/stage/character.h"
#include "game/storage/player_data_store.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"

namespace tapline {
namespace {

using Controller = CharacterResourceCollectionController;

TEST(CharacterListPricing, EveryNthAdUnlockableCharacterIsPricedUpToTheCap) {
  struct Case {
    int position;
    bool byAds;
    int cap;
    int coinSystem;
    int price;
  };
  const Case cases[] = {{0, true, 250, 1, 0},   {1, true, 250, 1, 0},   {2, true, 250, 1, 0},
                        {3, true, 250, 1, 180}, {3, false, 250, 1, 0},  {4, true, 250, 1, 0},
                        {6, true, 250, 1, 250}, {9, true, 250, 1, 250}, {6, true, 0, 1, 280},
                        {9, true, 0, 1, 380},   {3, true, 250, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << c.position << " cap " << c.cap);
    testing::ConfigOverride<int> cap(GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER, c.cap);
    testing::ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, c.coinSystem);
    EXPECT_EQ(Controller::PriceAt(c.position, c.byAds), c.price);
  }
}

// The customisation view of the mode select, reached from Home by taps on Start and Customise.
class CharacterListTest : public testing::CustomiseTest {
 protected:
  Controller& Players() const { return *view_->listDorvins; }
  static std::vector<std::string> Ids(const Controller& list) {
    std::vector<std::string> ids;
    for (const auto& character : *list.listedCharacters) ids.push_back(character->Id());
    return ids;
  }
  // The shown cell of `id` in the list's rows; null when its row is not shown.
  static CharacterSelectCell* CellOf(const Controller& list, const std::string& id) {
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (auto* row = dynamic_cast<CharacterSelectCellMulti*>(shown))
        for (const auto& cell : row->cells)
          if (cell && cell->GetGameObject()->ActiveSelf() && cell->characterModel == id) return cell.Get();
    return nullptr;
  }
  ::testing::AssertionResult TapCell(const Controller& list, const std::string& id) {
    CharacterSelectCell* cell = CellOf(list, id);
    if (!cell) return ::testing::AssertionFailure() << "no shown cell " << id;
    const ::testing::AssertionResult tapped = engine::testing::Tap(*world_, cell->GetGameObject());
    Step(3);
    return tapped;
  }
};

// Customise opens the player list on the character in use, its defaults owned, in rows of three, with the
// fourth character priced.
TEST_F(CharacterListTest, CustomiseOpensThePlayerListOnTheCharacterInUse) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  ASSERT_TRUE(list.GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(list.listedCharacters);
  const std::vector<std::string> ids = Ids(list);
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids[0], "default-dv");
  EXPECT_EQ(list.GetNumberOfCells(), static_cast<int>(ids.size()) / 3 + 1);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", "default-dv"));
  EXPECT_EQ(list.selectedId, "default-dv");
  CharacterSelectCell* first = CellOf(list, "default-dv");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isInUse);
  EXPECT_TRUE(first->isSelect);
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "default-dv") << "used once built";
  CharacterSelectCell* fourth = CellOf(list, ids[3]);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->coin, 180);
  EXPECT_TRUE(fourth->isLock);
  EXPECT_EQ(list.tName->Text(), "Default");
}

// A locked character shows its icon in place of the preview; bought for its price it is put in use and
// handed to the selected-characters store at once.
TEST_F(CharacterListTest, TheFourthIsBoughtForItsPriceAndUsedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  const std::string fourth = Ids(list)[3];
  ASSERT_TRUE(TapCell(list, fourth));
  EXPECT_TRUE(list.gCharacterAvatar->ActiveSelf()) << "locked and not fetched: its icon";
  EXPECT_FALSE(list.tCharacterShow->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(list.gButtonUnlockCoin->ActiveSelf());
  EXPECT_EQ(list.tCoinNumber->Text(), "180");

  PlayerDataStore::SetCoins(200);
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockCoin.Get()));
  Step(5);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 20);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", fourth));
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), fourth);
  EXPECT_EQ(SelectedCharacterResource::Instance()->Dorvin()->Id(), fourth) << "the store's handle at once";
  EXPECT_TRUE(list.tCharacterShow->GetGameObject()->ActiveSelf()) << "owned: the live character";
  EXPECT_TRUE(list.previewObject && list.previewObject->GetComponent<Character>());
  EXPECT_FALSE(list.gCharacterAvatar->ActiveSelf());
}

// A free character is unlocked by a rewarded ad.
TEST_F(CharacterListTest, AFreeCharacterIsUnlockedByARewardedAd) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  const std::string second = Ids(list)[1];
  ASSERT_TRUE(TapCell(list, second));
  ASSERT_TRUE(list.gButtonUnlockAds->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockAds.Get()));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(5);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", second));
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), second);
}

// A character given by an event offers that event in place of an ad: its unlock button reads EVENT without
// the ad mark, no price shows, and a tap on it opens the event's scene. A plain free one still reads FREE.
TEST_F(CharacterListTest, AnEventsCharacterOpensTheEventInPlaceOfAnAd) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  CharacterResourceCollection* shipped = SelectedCharacterResource::Instance()->dorvins.Get();
  ASSERT_NE(shipped, nullptr);
  ASSERT_GE(shipped->characterResources.size(), 3u);
  // The shipped records are shared with later tests: the event's one is a copy in a collection of this test.
  const std::string plain = shipped->characterResources[1]->Id();
  auto prize = std::make_shared<CharacterResource>(*shipped->characterResources[2]);
  prize->canUnlockByAds = true;
  prize->avaiableInEventId = SceneController::SCENE_EVENT_REGULAR;
  std::vector<std::shared_ptr<CharacterResource>> records = shipped->characterResources;
  records[2] = prize;
  const auto dorvins = testing::Collection(std::move(records), shipped->Name());
  SelectedCharacterResource::Instance()->dorvins = dorvins.get();
  Step(2);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
  Step(3);
  view_ = ModeSelectController::ins->selectCharacterViewUI.Get();
  ASSERT_NE(view_, nullptr);
  Controller& list = Players();

  struct Case {
    std::string id;
    std::string label;
    bool adMark;
  };
  for (const Case& c : {Case{plain, "FREE", true}, Case{prize->Id(), "EVENT", false}}) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(TapCell(list, c.id));
    ASSERT_TRUE(list.gButtonUnlockAds->ActiveSelf());
    EXPECT_EQ(list.gButtonUnlockAds->GetComponentInChildren<engine::UiText>(true)->Text(), c.label);
    EXPECT_EQ(list.gButtonUnlockAds->GetTransform()->Find("InUse")->GetGameObject()->ActiveSelf(), c.adMark);
    EXPECT_FALSE(list.gButtonUnlockCoin->ActiveSelf());
  }
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockAds.Get()));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  EXPECT_TRUE(ads_->Shown().empty()) << "no ad for an event's character";
  EXPECT_FALSE(PlayerDataStore::IsCharacterUnlocked("", prize->Id())) << "the event gives it, not the tap";
}

// The view's screen name opens its list and is cleared; a requested character's row is jumped to and the
// request cleared.
TEST_F(CharacterListTest, TheScreenNameOpensItsListAndTheScreenIdIsClearedByTheCharacterList) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  enum Shown { kPlayers, kMade, kOther };
  struct Case {
    std::string name;
    Shown shown;
  };
  // Each player case follows another list, so the player list is shown anew and reads the request.
  for (const Case& c : {Case{"Song", kOther}, Case{"character", kPlayers}, Case{"CustomCharacter", kMade},
                        Case{"customCharacter", kPlayers}, Case{"Map", kOther}, Case{"", kPlayers},
                        Case{"Song", kOther}, Case{"Character", kPlayers}}) {
    SCOPED_TRACE(c.name);
    LevelController::ins->screenName = c.name;
    LevelController::ins->screenId = "kept";
    view_->Open();
    Step(2);
    EXPECT_EQ(Players().GetGameObject()->ActiveSelf(), c.shown == kPlayers);
    EXPECT_EQ(view_->listCustomCharacter->GetGameObject()->ActiveSelf(), c.shown == kMade);
    EXPECT_EQ(LevelController::ins->screenName, "");
    EXPECT_EQ(LevelController::ins->screenId, c.shown == kOther ? "kept" : "");
  }
}

// Tabs reach the companion and opponent lists, each on its own slot keys.
TEST_F(CharacterListTest, TheCompanionAndOpponentTabsOpenTheirSlots) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabCompanion"));
  Step(3);
  EXPECT_TRUE(view_->listSelkas->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Players().GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString("SK-InUseCharacter", ""), "default-sk");
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabOpponent"));
  Step(3);
  EXPECT_TRUE(view_->listOpponents->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString("OP-InUseCharacter", ""), "default-op");
}

}  // namespace
}  // namespace tapline
