/*
 * Makes lucky items from templates and finds the one a touch hits. GenerateLuckyItem adds its
 * copies to the same list that HandleTouch searches.
 */
#include "game/gameplay/items/lucky_item_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"

namespace tapline {

bool LuckyItemManager::HandleTouch(engine::Vector3 point, bool isNoteDownToUp) {
  std::vector<LuckyItem*> under;
  for (const engine::Ref<LuckyItem>& ref : items) {
    LuckyItem* item = ref.Get();
    // References to destroyed items are passed over here, not removed from the list.
    if (!item || item->isActivated || !item->GetGameObject()->ActiveInHierarchy()) continue;
    const engine::Collider2D* collider = item->GetGameObject()->GetComponent<engine::Collider2D>();
    if (collider && collider->OverlapPoint(engine::Vector2(point.x, point.y))) under.push_back(item);
  }
  if (under.empty()) return false;
  const auto height = [](const LuckyItem* item) { return item->GetTransform()->Position().y; };
  // One item per touch, even when several overlap: with heights 1 and 3 the item at 1 wins, or the
  // one at 3 for notes moving up. Equal heights go to the item earlier in the list.
  LuckyItem* first =
      *std::min_element(under.begin(), under.end(), [&](const LuckyItem* a, const LuckyItem* b) {
        return isNoteDownToUp ? height(a) > height(b) : height(a) < height(b);
      });
  first->Activate();
  return true;
}

LuckyItem* LuckyItemManager::GenerateLuckyItem(LuckyItemType type) {
  const auto prefab = std::find_if(prefabs.begin(), prefabs.end(), [type](const engine::Ref<LuckyItem>& ref) {
    return ref.Get() && ref.Get()->type == type;
  });
  if (prefab == prefabs.end()) {
    engine::Log::Warning("No lucky item template of type " + engine::EnumToName(type));
    return nullptr;
  }
  LuckyItem* item = engine::Instantiate(prefab->Get(), GetTransform());
  // The copy starts unactivated whatever the template's flag says.
  item->isActivated = false;
  items.emplace_back(item);
  return item;
}

}  // namespace tapline
