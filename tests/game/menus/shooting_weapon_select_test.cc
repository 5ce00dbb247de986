// The weapon panel: the defaults unlocked on its first opening, the first weapon in use before any choice,
// the unlock buttons by price, and an ad unlock that puts the weapon in use at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/shooting/weapon_select.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class WeaponSelectTest : public engine::testing::WorldTest {
 protected:
  WeaponSelectTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::GameObject* root = engine::GameObject::Create("WeaponPanel");
    panel_ = root->AddComponent<WeaponSelect>();
    panel_->tParentIcon = engine::GameObject::Create("Cells")->GetTransform();
    panel_->tWeaponShow = engine::GameObject::Create("Preview")->GetTransform();
    panel_->gButtonUse = engine::GameObject::Create("BtnUse");
    panel_->gButtonUnlockAds = engine::GameObject::Create("BtnAds");
    panel_->gButtonUnlockCoin = engine::GameObject::Create("BtnCoin");
    panel_->listDefault = {"blade-blue"};
    red_ = Cell("blade-red", 0);
    gold_ = Cell("blade-gold", 50);
    blue_ = Cell("blade-blue", 0);
  }
  WeaponSelectCell* Cell(const std::string& id, int coin) {
    engine::GameObject* object = engine::GameObject::Create("Cell-" + id);
    object->GetTransform()->SetParent(panel_->tParentIcon.Get(), false);
    auto* cell = object->AddComponent<WeaponSelectCell>();
    engine::GameObject* model = engine::GameObject::Create(id);
    model->SetActive(false);
    cell->Init(panel_, model);
    cell->coin = coin;
    for (engine::Ref<engine::GameObject>* mark : {&cell->gLock, &cell->gSelect, &cell->gInUse})
      *mark = engine::GameObject::Create("Mark");
    return cell;
  }
  struct Buttons {
    bool ads, coin, use;
    bool operator==(const Buttons&) const = default;
  };
  Buttons Shown() const {
    return {panel_->gButtonUnlockAds->ActiveSelf(), panel_->gButtonUnlockCoin->ActiveSelf(),
            panel_->gButtonUse->ActiveSelf()};
  }

  WeaponSelect* panel_ = nullptr;
  WeaponSelectCell* red_ = nullptr;
  WeaponSelectCell* gold_ = nullptr;
  WeaponSelectCell* blue_ = nullptr;
};

TEST_F(WeaponSelectTest, TheFirstOpeningUnlocksTheDefaultsAndUsesTheFirstWeapon) {
  panel_->Open();
  EXPECT_TRUE(WeaponSelect::IsUnlocked("blade-blue"));
  EXPECT_FALSE(WeaponSelect::IsUnlocked("blade-red"));
  // The first cell is in use though it is not a default; the stored choice then names it.
  EXPECT_TRUE(red_->isInUse);
  EXPECT_TRUE(red_->isLock);
  EXPECT_EQ(engine::PlayerPrefs::GetString(WeaponSelect::kInUseKey), "blade-red");
  EXPECT_EQ(panel_->selectedCell.Get(), red_);
  EXPECT_EQ(panel_->GetWeapon(), red_->weaponModel.Get());
  EXPECT_TRUE(red_->gInUse->ActiveSelf());
  EXPECT_TRUE(red_->gLock->ActiveSelf());
  EXPECT_FALSE(blue_->gLock->ActiveSelf());
  EXPECT_EQ(panel_->tWeaponShow->ChildCount(), 1) << "the preview shows the weapon";
}

TEST_F(WeaponSelectTest, ACellShowsTheButtonThatAppliesToIt) {
  panel_->Open();
  struct Case {
    WeaponSelectCell* cell;
    Buttons buttons;
  } const cases[] = {
      {gold_, {false, true, false}},  // locked, priced in coins
      {red_, {true, false, false}},   // locked, price 0: by an ad
      {blue_, {false, false, true}},  // unlocked, not in use
  };
  for (const Case& c : cases) {
    panel_->OnCellClick(c.cell);
    EXPECT_EQ(Shown(), c.buttons) << c.cell->GetId();
    EXPECT_TRUE(c.cell->isSelect);
    EXPECT_TRUE(c.cell->gSelect->ActiveSelf());
  }
  panel_->OnPreviewUse();
  EXPECT_TRUE(blue_->isInUse);
  EXPECT_FALSE(red_->isInUse);
  EXPECT_EQ(Shown(), (Buttons{false, false, false})) << "in use: nothing left to do";
}

TEST_F(WeaponSelectTest, AnAdUnlockPutsTheWeaponInUseWithNoButtonLeft) {
  panel_->Open();
  panel_->OnCellClick(gold_);
  panel_->OnUnlockAdRewarded();
  EXPECT_TRUE(WeaponSelect::IsUnlocked("blade-gold"));
  EXPECT_TRUE(gold_->isInUse);
  EXPECT_FALSE(gold_->isLock);
  EXPECT_EQ(Shown(), (Buttons{false, false, false}));
  EXPECT_EQ(panel_->GetWeapon(), gold_->weaponModel.Get());
  // A panel opened afresh starts from the stored choice.
  panel_->isInitialised = false;
  panel_->selectedCell = nullptr;
  panel_->Open();
  EXPECT_TRUE(gold_->isInUse);
  EXPECT_FALSE(red_->isInUse);
}

}  // namespace
}  // namespace tapline::testing
