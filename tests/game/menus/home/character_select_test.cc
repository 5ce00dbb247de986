/*
 * Drives a selection screen by direct calls: showing it, tapping cells, unlocking by coins or by
 * ads, and pressing next. The constructor builds the whole screen inactive, so a test can still
 * change prices before Show activates it and lets it start. From then on a test taps a cell, steps
 * some frames and reads back the buttons, the toasts and what was stored. A first tap selects a
 * cell, and a second tap on the same locked cell tries to unlock it, so the order of taps matters.
 */
#include "game/menus/home/character_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// A slot screen of the base kind: its cells are the objects under the icon parent. Item "a" is owned by
// everyone, "b" costs 50 coins, "c" is an event's item with a price of 30.
class CharacterSelectTest : public testing::SceneSwitchTest {
 protected:
  static engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    return object;
  }

  CharacterSelectTest() {
    // Ownership and the item in use are kept in storage, so a purchase left from another test
    // would change which cells start locked.
    engine::PlayerPrefs::DeleteAll();
    engine::GameObject* root = engine::GameObject::Create("Select");
    // Inactive before the component is added, so the screen does not start while its fields are
    // still being filled in.
    root->SetActive(false);
    select_ = root->AddComponent<CharacterSelect>();
    select_->selectId = "T-";
    select_->listSpriteDefault = {"a"};
    select_->tParentIcon = Child("Icons", root->GetTransform())->GetTransform();
    for (const char* id : {"a", "b", "c"}) {
      engine::GameObject* object = Child(id, select_->tParentIcon.Get());
      auto* cell = object->AddComponent<CharacterSelectCell>();
      cell->characterModel = id;
      cell->gInUse = Child("InUseMark", object->GetTransform());
      cells_.push_back(cell);
    }
    cells_[1]->coin = 50;
    cells_[2]->coin = 30;
    cells_[2]->eventId = "EventRegular";
    select_->gButtonUse = Child("Use", root->GetTransform());
    select_->gButtonUnlockCoin = Child("Coin", root->GetTransform());
    engine::GameObject* ads = Child("Ads", root->GetTransform());
    // The label and the in-use child are not assigned to the screen, which has to reach them
    // through the ads button; the fixture keeps its own pointers only to read them.
    adsLabel_ = Child("Text", ads->GetTransform())->AddComponent<engine::UiText>();
    adsInUse_ = Child("InUse", ads->GetTransform());
    select_->gButtonUnlockAds = ads;
    select_->tCoinNumber = Child("Price", root->GetTransform())->AddComponent<engine::UiText>();
    // Counts change notices: merely showing the item already in use leaves it at 0, and buying "b"
    // brings it to 1.
    select_->onCharacterChange.AddListener([this] { ++changes_; });
  }
  void Show() {
    select_->GetGameObject()->SetActive(true);
    Step(3);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->ActiveSelf(); }

  CharacterSelect* select_ = nullptr;
  std::vector<CharacterSelectCell*> cells_;
  engine::UiText* adsLabel_ = nullptr;
  engine::GameObject* adsInUse_ = nullptr;
  int changes_ = 0;
};

TEST_F(CharacterSelectTest, TheFirstShowingOwnsTheDefaultsAndShowsTheItemInUse) {
  engine::LogCapture log;
  Show();
  EXPECT_TRUE(select_->isInitialized);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("T-", "a"));
  EXPECT_EQ(select_->currentCell.Get(), cells_[0]);
  EXPECT_EQ(select_->selectedId, "a");
  EXPECT_TRUE(cells_[0]->isInUse);
  EXPECT_TRUE(cells_[1]->isLock);
  // Nothing was stored beforehand, so the screen fell back to the first default and wrote it under
  // the key made of selectId and "InUseCharacter".
  EXPECT_EQ(engine::PlayerPrefs::GetString("T-InUseCharacter", ""), "a") << "put in use";
  EXPECT_EQ(changes_, 0) << "the item already in use";
  EXPECT_TRUE(log.Contains("Resources/chars", engine::LogLevel::kError)) << "no preview template";
  EXPECT_FALSE(Shown(select_->gButtonUse));

  // "b" is stored here without being owned. Reset drops the key altogether and marks "a" in use
  // again without storing it.
  engine::PlayerPrefs::SetString("T-InUseCharacter", "b");
  select_->Reset();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("T-InUseCharacter"));
  EXPECT_TRUE(cells_[0]->isInUse) << "the first default again";
}

// The detail of each kind of locked item, then a second tap on it: a coin item is bought when affordable,
// the event item's coin unlock is tried although no coin button offers it.
TEST_F(CharacterSelectTest, ASecondTapOnALockedItemTriesItsUnlock) {
  Show();
  select_->OnCellClick(cells_[1]);
  Step();
  EXPECT_TRUE(Shown(select_->gButtonUnlockCoin));
  EXPECT_FALSE(Shown(select_->gButtonUnlockAds));
  EXPECT_EQ(select_->tCoinNumber->Text(), "50");
  // 20 coins do not cover the price of 50, so the tap must leave both the balance and the lock as
  // they were.
  PlayerDataStore::SetCoins(20);
  select_->OnCellClick(cells_[1]);
  EXPECT_EQ(ShownToasts(), (std::vector<std::string>{"Not enough coin!"}));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 20);
  EXPECT_TRUE(cells_[1]->isLock);

  // Buying "b" takes 50 from 100. The 50 left then pay for "c" at 30, which ends the test at 20.
  PlayerDataStore::SetCoins(100);
  select_->OnCellClick(cells_[1]);
  Step(2);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 50);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("T-", "b"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("T-InUseCharacter", ""), "b") << "put in use at once";
  EXPECT_EQ(changes_, 1);

  // This cell has a price, but its event id keeps the coin button hidden.
  select_->OnCellClick(cells_[2]);
  Step();
  EXPECT_FALSE(Shown(select_->gButtonUnlockCoin)) << "an event's item";
  select_->OnCellClick(cells_[2]);
  Step(2);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 20) << "the second tap still buys it";
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("T-", "c"));
}

TEST_F(CharacterSelectTest, TheAdButtonReadsFreeOrEventAndAnEventItemOpensItsScene) {
  // The prices go to zero before Show, so neither item can be offered for coins and both fall to
  // the ads button.
  cells_[1]->coin = 0;
  cells_[2]->coin = 0;
  Show();
  struct Case {
    int cell;
    std::string label;
    bool inUseChild;
  };
  for (const Case& c : {Case{1, "FREE", true}, Case{2, "EVENT", false}}) {
    SCOPED_TRACE(c.label);
    select_->OnCellClick(cells_[c.cell]);
    Step();
    EXPECT_TRUE(Shown(select_->gButtonUnlockAds));
    EXPECT_EQ(adsLabel_->Text(), c.label);
    EXPECT_EQ(adsInUse_->ActiveSelf(), c.inUseChild);
  }
  engine::LogCapture log;
  // The event item "c" is still selected, so this call looks for a scene controller instead of an
  // ad. The fixture has none, and the logged error shows which path was taken.
  select_->OnPreviewUnlockWithAds();
  EXPECT_TRUE(log.Contains("NOT FOUND SceneController in scene", engine::LogLevel::kError));

  // Selecting "b", which has no event, sends the same call down the ad path; without an ad the
  // item stays locked.
  select_->OnCellClick(cells_[1]);
  Step();
  select_->OnPreviewUnlockWithAds();  // the fake ad service has no fill
  Step();
  EXPECT_EQ(ShownToasts(),
            (std::vector<std::string>{"No ads or network is not available, please try again later"}));
  EXPECT_FALSE(PlayerDataStore::IsCharacterUnlocked("T-", "b"));
}

TEST_F(CharacterSelectTest, TheNextButtonRunsTheCallbackKeptLast) {
  select_->nextButton = Child("Next", select_->GetTransform());
  select_->nextButton->SetActive(false);
  int runs = 0;
  // No callback is kept yet, so this click must do nothing.
  select_->OnNextClick();
  select_->Open([&runs] { ++runs; });
  EXPECT_TRUE(select_->nextButton->ActiveSelf());
  // Opening without a callback neither clears nor runs the kept one. The final count of 1
  // therefore comes from the last click alone, not from either Open.
  select_->Open(nullptr);
  select_->OnNextClick();
  EXPECT_EQ(runs, 1) << "a missing callback keeps the one kept before";
}

}  // namespace
}  // namespace tapline
