#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/storage/boost_item_type.h"

namespace tapline {

class BuyItemStorePopup;

// One boost button of the song screens: shows the owned count and whether the boost is on, switches it on
// for the next play (spending one owned item at once) or opens the item store when none is owned. The
// Speed button also opens a slider for the note speed multiplier.
class BoostItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gInUse;
  engine::Ref<engine::UiText> txtInfo;
  BoostItemType boostType = BoostItemType::Health;
  engine::Ref<engine::UiImage> icon;
  // Speed only; its parent is the panel that opens and closes.
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::UiText> txtNum;
  engine::Ref<BuyItemStorePopup> buyItemStorePopup;

  static void Describe(engine::TypeBuilder<BoostItem>& type);

  void OnEnable() override;
  void CheckAndShowBoostItem();
  bool IsAvailableInMode() const;
  void OnBtnClick();
  void OnActive();
  void OnSliderValueChange(float value);

 private:
  void ConsumeOne();
  void ToggleSpeedSlider();
  void OnAdFailed();
  void ShowInUse(bool shown);
};

}  // namespace tapline
