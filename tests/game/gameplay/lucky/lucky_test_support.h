#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "game/gameplay/lucky/lucky_item_manager.h"

namespace tapline::testing {

// A controller of `Controller` for `type` under its own object, listed in `manager`, whose template is a
// hidden plain item; generation always succeeds and is unlimited unless the test says otherwise.
template <class Controller = LuckyItemController>
Controller* AddLuckyKind(LuckyItemManager& manager, LuckyItemType type, float timeActivating = 5,
                         float scoreBoostRate = 0) {
  auto* controller =
      engine::GameObject::Create("Lucky" + engine::EnumToName(type))->AddComponent<Controller>();
  engine::GameObject* look = engine::GameObject::Create("Template");
  look->SetActive(false);
  controller->itemInfo.type = type;
  controller->itemInfo.numberItemMax = -1;
  controller->itemInfo.probabilityActive = 100;
  controller->itemInfo.timeActivating = timeActivating;
  controller->itemInfo.scoreBoostRate = scoreBoostRate;
  controller->itemInfo.itemTemplate = look->AddComponent<LuckyItem>();
  manager.luckyItemsController.emplace_back(controller);
  return controller;
}

inline LuckyItemManager* MakeLuckyItemManager() {
  return engine::GameObject::Create("LuckyItems")->AddComponent<LuckyItemManager>();
}

// The controller's newest item; null when it has none.
inline LuckyItem* NewestItem(const LuckyItemController& controller) {
  return controller.luckyItems.empty() ? nullptr : controller.luckyItems.back().Get();
}

}  // namespace tapline::testing
