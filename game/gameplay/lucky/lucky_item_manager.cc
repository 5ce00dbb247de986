/*
 * Joins the controllers of all kinds into one place to request items, ask for their combined
 * effects and pass on touches. The effects are worked out afresh from the active items on each
 * query, so nothing has to be undone when an item expires.
 */
#include "game/gameplay/lucky/lucky_item_manager.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace tapline {

void LuckyItemManager::Describe(engine::TypeBuilder<LuckyItemManager>& type) {
  type.Field("luckyItemsController", &LuckyItemManager::luckyItemsController);
}

void LuckyItemManager::GenerateLuckyItem(LuckyItemType type) {
  LuckyItemController* controller = GetListLuckyItemsByType(type);
  if (controller && controller->CanGenerateItem()) controller->GenerateItem();
}

LuckyItemController* LuckyItemManager::GetListLuckyItemsByType(LuckyItemType type) const {
  // The first controller of a type wins; a second one of that type gets no requests here, though
  // its items still count for effects and touches.
  for (const engine::Ref<LuckyItemController>& ref : luckyItemsController)
    if (LuckyItemController* controller = ref.Get(); controller && controller->ItemType() == type)
      return controller;
  return nullptr;
}

template <class Visit>
void LuckyItemManager::ForEachActive(Visit visit) const {
  for (const engine::Ref<LuckyItemController>& ref : luckyItemsController)
    if (const LuckyItemController* controller = ref.Get())
      for (const LuckyItem* item : controller->GetLuckyItemActivating()) visit(*item);
}

float LuckyItemManager::GetScoreBoost() const {
  float boost = 1;
  // Rates add up and do not multiply: active items with 0.5 and 1 give 2.5, and no active item
  // leaves 1.
  ForEachActive([&boost](const LuckyItem& item) { boost += item.ScoreBoostRate(); });
  return boost;
}

bool LuckyItemManager::IsNotLoseHpWhenTouchWrong() const {
  bool spared = false;
  // One active item with the flag is enough.
  ForEachActive([&spared](const LuckyItem& item) { spared = spared || item.IsNotLoseHpWhenTouchWrong(); });
  return spared;
}

bool LuckyItemManager::IsNotLoseHpWhenMissNote() const {
  bool spared = false;
  ForEachActive([&spared](const LuckyItem& item) { spared = spared || item.IsNotLoseHpWhenMissNote(); });
  return spared;
}

bool LuckyItemManager::HandleTouch(engine::Vector3 position, bool isNoteDownToUp) {
  std::vector<LuckyItem*> under;
  for (const engine::Ref<LuckyItemController>& ref : luckyItemsController)
    if (const LuckyItemController* controller = ref.Get())
      for (const engine::Ref<LuckyItem>& itemRef : controller->AllLuckyItems())
        if (LuckyItem* item = itemRef.Get();
            item && item->isStarted && !item->IsActivating() && item->IsTouched(position))
          under.push_back(item);
  if (under.empty()) return false;
  const auto height = [](const LuckyItem* item) { return item->GetTransform()->Position().y; };
  LuckyItem* first =
      *std::min_element(under.begin(), under.end(), [&](const LuckyItem* a, const LuckyItem* b) {
        // The smallest by this order is the item furthest along its direction of travel. For items
        // at y -2 and 1, the one at -2 is taken, or the one at 1 when isNoteDownToUp is set; equal
        // heights go to the earlier one found.
        return isNoteDownToUp ? height(a) > height(b) : height(a) < height(b);
      });
  // One touch activates one item, even where several overlap.
  first->OnActivate();
  return true;
}

}  // namespace tapline
