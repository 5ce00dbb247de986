/*
 * Keeps the weapon panel's cells in step with the preferences, which hold the unlocked weapons and
 * the one in use. An action writes the preference or the selection first, then UpdateState
 * recomputes the cells' flags from them, and ShowButtonsFor reads those flags to choose the
 * button; that order matters throughout. Both ways of unlocking, by ad and by coins, end in
 * OnCellUnlock, which also puts the weapon in use. The first opening unlocks the default weapons
 * and selects the one in use.
 */
#include "game/menus/shooting/weapon_select.h"

#include <algorithm>
#include <optional>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/modes/shooting/gun_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

constexpr float kScrollHomeSeconds = 1;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void WeaponSelectCell::Describe(engine::TypeBuilder<WeaponSelectCell>& type) {
  type.Field("BGSelect", &WeaponSelectCell::BGSelect)
      .Field("gLock", &WeaponSelectCell::gLock)
      .Field("gSelect", &WeaponSelectCell::gSelect)
      .Field("gInUse", &WeaponSelectCell::gInUse)
      .Field("weaponModel", &WeaponSelectCell::weaponModel)
      .Field("coin", &WeaponSelectCell::coin)
      .Operation("OnClick", &WeaponSelectCell::OnClick);
}

// The id is part of the preference keys, so renaming a model's object loses its stored unlock.
// Empty when the cell has no model.
std::string WeaponSelectCell::GetId() const {
  const engine::GameObject* model = weaponModel.Get();
  return model ? model->Name() : std::string();
}

// Only the shown text changes: an object named "red-laser" reads "red laser", while its id keeps
// the dash.
std::string WeaponSelectCell::GetDisplayName() const {
  std::string name = GetId();
  std::replace(name.begin(), name.end(), '-', ' ');
  return name;
}

void WeaponSelectCell::Init(WeaponSelect* panel, engine::GameObject* model) {
  BGSelect = panel;
  weaponModel = model;
}

// The flags are kept beside the marks because ShowButtonsFor and OnUnlockWithCoin decide by them;
// they are as fresh as the last UpdateState.
void WeaponSelectCell::UpdateStatus(bool lock, bool select, bool inUse) {
  SetShown(gLock, lock);
  SetShown(gSelect, select);
  SetShown(gInUse, inUse);
  isLock = lock;
  isSelect = select;
  isInUse = inUse;
}

void WeaponSelectCell::OnClick() {
  if (WeaponSelect* panel = BGSelect.Get()) panel->OnCellClick(this);
}

void WeaponSelect::Describe(engine::TypeBuilder<WeaponSelect>& type) {
  type.Field("listDefault", &WeaponSelect::listDefault)
      .Field("tParentIcon", &WeaponSelect::tParentIcon)
      .Field("tWeaponShow", &WeaponSelect::tWeaponShow)
      .Field("gButtonUse", &WeaponSelect::gButtonUse)
      .Field("gButtonUnlockAds", &WeaponSelect::gButtonUnlockAds)
      .Field("gButtonUnlockCoin", &WeaponSelect::gButtonUnlockCoin)
      .Field("tCoinNumber", &WeaponSelect::tCoinNumber)
      .Field("tName", &WeaponSelect::tName)
      .Field("scrollRect", &WeaponSelect::scrollRect)
      .Operation("Open", &WeaponSelect::Open)
      .Operation("Close", &WeaponSelect::Close)
      .Operation("OnPreviewUse", &WeaponSelect::OnPreviewUse)
      .Operation("OnPreviewUnlockWithAds", &WeaponSelect::OnPreviewUnlockWithAds)
      .Operation("OnUnlockWithCoin", &WeaponSelect::OnUnlockWithCoin);
}

// A weapon with no stored value reads as 0, which means locked.
bool WeaponSelect::IsUnlocked(const std::string& id) {
  return engine::PlayerPrefs::GetInt(kUnlockPrefix + id, 0) != 0;
}

// Leaves out children that are switched off or carry no cell, so those are neither updated nor
// found by GetWeapon.
std::vector<WeaponSelectCell*> WeaponSelect::ActiveCells() const {
  std::vector<WeaponSelectCell*> cells;
  if (const engine::Transform* parent = tParentIcon.Get())
    for (engine::Transform* child : parent->Children())
      if (WeaponSelectCell* cell = child->GetGameObject()->GetComponent<WeaponSelectCell>();
          cell && child->GetGameObject()->ActiveSelf())
        cells.push_back(cell);
  return cells;
}

// The first child's weapon counts as the one in use until a choice is stored, so the order of the
// children matters.
std::string WeaponSelect::DefaultInUseId() const {
  const engine::Transform* parent = tParentIcon.Get();
  const engine::Transform* first = parent && parent->ChildCount() > 0 ? parent->GetChild(0) : nullptr;
  const WeaponSelectCell* cell = first ? first->GetGameObject()->GetComponent<WeaponSelectCell>() : nullptr;
  return cell ? cell->GetId() : std::string();
}

std::string WeaponSelect::InUseId() const {
  return engine::PlayerPrefs::GetString(kInUseKey, DefaultInUseId());
}

void WeaponSelect::Open() {
  GetGameObject()->SetActive(true);
  if (!isInitialised) InitialiseOnce();
}

void WeaponSelect::InitialiseOnce() {
  isInitialised = true;
  // Has to come before UpdateState, or the default weapons would be marked as locked.
  for (const std::string& id : listDefault) engine::PlayerPrefs::SetInt(kUnlockPrefix + id, 1);
  UpdateState();
  // UpdateState has selected the cell in use, if an active one carries that id. Clicking it fills
  // the preview, and using it stores the id, so the fallback to the first child is no longer
  // needed.
  if (WeaponSelectCell* cell = selectedCell.Get()) {
    OnCellClick(cell);
    OnWeaponUse(cell);
  }
  if (engine::ScrollRect* scroll = scrollRect.Get()) {
    // The tween reads and writes the view for a second, during which the view may be destroyed, so
    // both functions test the reference.
    const engine::Ref<engine::ScrollRect> view(scroll);
    engine::Tweens::To([view] { return view.Get() ? view->HorizontalNormalizedPosition() : 0.0f; },
                       [view](float x) {
                         if (engine::ScrollRect* s = view.Get()) s->SetHorizontalNormalizedPosition(x);
                       },
                       0.0f, kScrollHomeSeconds);
  }
}

void WeaponSelect::UpdateState() {
  const std::string inUse = InUseId();
  for (WeaponSelectCell* cell : ActiveCells()) {
    const std::string id = cell->GetId();
    const bool isInUse = inUse == id;
    const WeaponSelectCell* selected = selectedCell.Get();
    cell->UpdateStatus(!IsUnlocked(id), selected && selected->GetId() == id, isInUse);
    // Selects the cell in use only when nothing is selected, so a player's own choice is kept.
    // This cell was marked just above as not selected; its mark appears at the next UpdateState,
    // which InitialiseOnce brings about through OnCellClick.
    if (isInUse && !selectedCell) selectedCell = cell;
  }
}

void WeaponSelect::OnCellClick(WeaponSelectCell* cell) {
  if (!cell) return;
  // Set before UpdateState, which would otherwise mark the previous cell as selected.
  selectedCell = cell;
  UpdateState();
  ShowButtonsFor(*cell);
  // The preview shows the weapon alone: a copy of the model, placed by its display values.
  engine::Transform* preview = tWeaponShow.Get();
  const engine::GameObject* model = cell->weaponModel.Get();
  if (!preview || !model) return;
  // Loops over a copy of the child list, since destroying children may change the list itself.
  for (engine::Transform* child : std::vector<engine::Transform*>(preview->Children()))
    engine::Destroy(child->GetGameObject());
  engine::GameObject* shown = engine::Instantiate(model, preview);
  // The copy is switched on in case the model it was made from is inactive.
  shown->SetActive(true);
  if (const WeaponProperty* look = model->GetComponent<WeaponProperty>()) {
    shown->GetTransform()->SetLocalPosition(look->offsetPosition);
    shown->GetTransform()->SetLocalEulerAngles(look->offsetRotation);
    shown->GetTransform()->SetLocalScale(look->offsetScale * look->scale);
  }
  if (engine::UiText* name = tName.Get()) name->SetText(cell->GetDisplayName());
  // A price below zero is shown as 0.
  if (engine::UiText* price = tCoinNumber.Get()) price->SetText(std::to_string(std::max(0, cell->coin)));
}

void WeaponSelect::OnWeaponUse(WeaponSelectCell* cell) {
  if (!cell) return;
  selectedCell = cell;
  // Stored before UpdateState, which reads the id back from the preferences to place the in-use
  // mark.
  engine::PlayerPrefs::SetString(kInUseKey, cell->GetId());
  UpdateState();
  ShowButtonsFor(*cell);
}

// Shows at most one button. A locked weapon with coin 0 offers the ad, a locked one with coin 50
// offers the purchase, an unlocked one offers use, and the one in use offers nothing.
void WeaponSelect::ShowButtonsFor(const WeaponSelectCell& cell) {
  SetShown(gButtonUnlockAds, cell.isLock && cell.coin < 1);
  SetShown(gButtonUnlockCoin, cell.isLock && cell.coin > 0);
  SetShown(gButtonUse, !cell.isLock && !cell.isInUse);
}

void WeaponSelect::OnPreviewUse() {
  WeaponSelectCell* cell = selectedCell.Get();
  OnWeaponUse(cell);
  if (cell) AnalyticsHub::Instance().GameEvents().LogDesignEvent("Game:WeaponSelect:" + cell->GetId(), 1);
}

// Static and writing only the preference, so it can run without a panel; cells on screen change at
// the next UpdateState.
bool WeaponSelect::GrantUnlockClaim(const std::string& id) {
  if (id.empty()) return false;
  engine::PlayerPrefs::SetInt(kUnlockPrefix + id, 1);
  return true;
}

void WeaponSelect::OnPreviewUnlockWithAds() {
  const WeaponSelectCell* cell = selectedCell.Get();
  // No ad is offered without a weapon chosen: it would be paid for and unlock nothing.
  if (!cell) return;
  // The reward arrives later, when the panel may no longer exist, so the callback tests this
  // reference first.
  const engine::Ref<WeaponSelect> self(this);
  AdsManager::Instance()->ShowRewardedAd(
      [self] {
        if (WeaponSelect* panel = self.Get()) panel->OnUnlockAdRewarded();
      },
      [] {
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      [] {}, true, RewardClaim{kUnlockClaim, cell->GetId()});
}

void WeaponSelect::OnUnlockAdRewarded() {
  // Null stands for the selected cell.
  OnCellUnlock(nullptr, true);
}

void WeaponSelect::OnUnlockWithCoin() {
  WeaponSelectCell* cell = selectedCell.Get();
  // Stops a second purchase: after the first one the cell's isLock is false, and no coins are
  // spent.
  if (!cell || !cell->isLock || cell->coin < 1) return;
  // A balance equal to the price is enough: 100 coins buy a weapon costing 100.
  if (PlayerDataStore::GetCoins() < cell->coin) {
    TranslatedToast::ShowById("text_3004", "Not enough coin!");
    return;
  }
  PlayerDataStore::SpendCoins(cell->coin);
  OnCellUnlock(cell, true);
}

void WeaponSelect::OnCellUnlock(WeaponSelectCell* cell, bool use) {
  if (!cell) cell = selectedCell.Get();
  if (!cell) return;
  // The unlock is written before OnWeaponUse, whose UpdateState reads it; otherwise the cell would
  // stay marked as locked and still offer an unlock button.
  GrantUnlockClaim(cell->GetId());
  if (use) OnWeaponUse(cell);
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Game:WeaponUnlock:" + cell->GetId(), 1);
}

void WeaponSelect::Close() {
  GetGameObject()->SetActive(false);
  AdsManager::Instance()->ShowAdsAndLoading(false, nullptr, nullptr);
}

engine::GameObject* WeaponSelect::GetWeapon() const {
  if (const WeaponSelectCell* cell = selectedCell.Get()) return cell->weaponModel.Get();
  // With no cell selected, as before the panel's first opening, the stored id decides. The result
  // is null when no active cell carries it.
  const std::string inUse = InUseId();
  for (WeaponSelectCell* cell : ActiveCells())
    if (cell->GetId() == inUse) return cell->weaponModel.Get();
  return nullptr;
}

}  // namespace tapline
