/*
 * Drives one boost button from tap to active boost. A tap on an owned boost spends one item and
 * raises its flag in BoostItemState; with none owned, the store opens and its success callback
 * leads to the same activation. Counts live in PlayerDataStore and the flags and speed multiplier
 * in BoostItemState, so OnEnable can rebuild the button's look from them.
 */
#include "game/rewards/boosts/boost_item.h"

#include <cmath>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/rewards/boosts/boost_texts.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// The two speed-rate boosts have no stock: their buttons show no count, ignore taps and spend
// nothing.
bool UsesCount(BoostItemType type) {
  return type != BoostItemType::SpeedDown && type != BoostItemType::SpeedUp;
}

}  // namespace

void BoostItem::Describe(engine::TypeBuilder<BoostItem>& type) {
  type.Field("gInUse", &BoostItem::gInUse)
      .Field("txtInfo", &BoostItem::txtInfo)
      .Field("boostType", &BoostItem::boostType)
      .Field("icon", &BoostItem::icon)
      .Field("slider", &BoostItem::slider)
      .Field("txtNum", &BoostItem::txtNum)
      .Field("buyItemStorePopup", &BoostItem::buyItemStorePopup)
      .Operation("OnBtnClick", &BoostItem::OnBtnClick)
      .Operation("OnSliderValueChange", &BoostItem::OnSliderValueChange);
}

void BoostItem::OnEnable() {
  engine::UiText* info = txtInfo.Get();
  switch (boostType) {
    case BoostItemType::Health:
      if (info) info->SetText(BoostTexts::Rate(GameConfig::BOOST_HEALTH_RATE));
      break;
    case BoostItemType::SpeedDown:
      if (info) info->SetText(BoostTexts::Rate(GameConfig::BOOST_SPEED_DOWN_RATE));
      break;
    case BoostItemType::SpeedUp:
      if (info) info->SetText(BoostTexts::Rate(GameConfig::BOOST_SPEED_UP_RATE));
      break;
    case BoostItemType::Speed:
      if (info) info->SetText(BoostTexts::Multiplier(BoostItemState::GetSpeedMultiplier()));
      break;
    case BoostItemType::GhostTap:
    case BoostItemType::DerodEded:
      break;
  }
  if (UsesCount(boostType))
    if (engine::UiText* num = txtNum.Get())
      num->SetText(std::to_string(PlayerDataStore::GetBoostItemCount(boostType)));
  // The mark follows the stored flag, so a boost switched on earlier still shows as on when the
  // button is enabled again.
  ShowInUse(BoostItemState::FlagOf(boostType));
  // Code listeners are replaced, never added to, so enabling the button again never doubles the handler.
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnBtnClick(); });
  }
}

void BoostItem::CheckAndShowBoostItem() {
  GetGameObject()->SetActive(IsAvailableInMode());
}

// The two mode-bound boosts need a level controller that offers them; without a controller they
// count as unavailable. The other kinds are available in every mode.
bool BoostItem::IsAvailableInMode() const {
  const LevelController* level = LevelController::ins.Get();
  if (boostType == BoostItemType::DerodEded) return level && level->HasDerodEdedBoostItem();
  if (boostType == BoostItemType::GhostTap) return level && level->HasGhostTappingItem();
  return true;
}

// The order of the checks decides what a tap costs. A boost already on returns before the count is
// read, so a second tap spends nothing; for Speed it opens or closes the slider instead. The store
// is reached only with the boost off and no item owned.
void BoostItem::OnBtnClick() {
  if (!UsesCount(boostType)) return;
  if (BoostItemState::FlagOf(boostType)) {
    if (boostType == BoostItemType::Speed) ToggleSpeedSlider();
    return;
  }
  if (PlayerDataStore::GetBoostItemCount(boostType) > 0) {
    OnActive();
    return;
  }
  // The store may answer long after the tap, following an ad, so its callbacks check that this
  // button still exists.
  const engine::Ref<BoostItem> self(this);
  if (BuyItemStorePopup* store = buyItemStorePopup.Get())
    store->Show(
        this,
        [self] {
          if (BoostItem* item = self.Get()) item->OnActive();
        },
        [self] {
          if (BoostItem* item = self.Get()) item->OnAdFailed();
        });
}

// Shared by a tap on an owned boost and by the store's success callback. The store adds the bought
// items before it calls, so there is one to spend: buying 3 with none owned leaves 2.
void BoostItem::OnActive() {
  ShowInUse(true);
  // The item is spent when the boost goes on, before the song: a boost never played is lost.
  if (UsesCount(boostType)) ConsumeOne();
  // Set before the slider call below, which does nothing while Speed is inactive.
  BoostItemState::FlagOf(boostType) = true;
  if (boostType == BoostItemType::Speed) ToggleSpeedSlider();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent(
      "BoostItem:" + std::string(engine::EnumToName(boostType)), 1);
}

void BoostItem::ConsumeOne() {
  const int count = PlayerDataStore::GetBoostItemCount(boostType) - 1;
  PlayerDataStore::SetBoostItemCount(boostType, count);
  if (engine::UiText* num = txtNum.Get()) num->SetText(std::to_string(count));
}

// Opens or closes the slider's parent object, not the slider alone; a slider without a parent has
// no panel, and nothing happens.
void BoostItem::ToggleSpeedSlider() {
  if (boostType != BoostItemType::Speed || !BoostItemState::isSpeedActive) return;
  engine::Slider* bar = slider.Get();
  engine::Transform* panelTransform = bar ? bar->GetTransform()->Parent() : nullptr;
  if (!panelTransform) return;
  engine::GameObject* panel = panelTransform->GetGameObject();
  if (panel->ActiveSelf()) {
    panel->SetActive(false);
    return;
  }
  // Loaded from the stored multiplier before the panel appears, so it opens at the speed in force.
  bar->SetValue(BoostItemState::speedMultiplier);
  panel->SetActive(true);
}

// Cuts the slider's value down to whole tenths, without rounding up: 1.57 becomes 15.7, then 15,
// then 1.5. A value that is not finite falls back to 10 tenths, a multiplier of 1.0. The result is
// stored and shown at once, so text and setting agree.
void BoostItem::OnSliderValueChange(float value) {
  const float tenths = std::trunc(value * 10);
  const float multiplier = (std::isfinite(tenths) ? tenths : 10) / 10;
  BoostItemState::speedMultiplier = multiplier;
  if (engine::UiText* info = txtInfo.Get()) info->SetText(BoostTexts::Multiplier(multiplier));
}

void BoostItem::OnAdFailed() {
  ShowInUse(false);
  TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
}

void BoostItem::ShowInUse(bool shown) {
  if (engine::GameObject* mark = gInUse.Get()) mark->SetActive(shown);
}

}  // namespace tapline
