#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/gameplay/lucky/lucky_item.h"

namespace tapline {

// Generates the items of one kind and pools them: a generation reuses the first free item before it copies
// the template, and items are never destroyed while the scene lives. The limit counts generations, reuses
// included, not items on screen.
class LuckyItemController : public engine::Component {
 public:
  LuckyItemInfo itemInfo;
  // Every item this controller made, in creation order.
  std::vector<engine::Ref<LuckyItem>> luckyItems;
  int numberItemGenerated = 0;

  static void Describe(engine::TypeBuilder<LuckyItemController>& type);

  LuckyItemType ItemType() const { return itemInfo.type; }
  virtual int GetProbabilityActive() { return itemInfo.probabilityActive; }
  // Within the limit, a draw r in [0, 100) below the chance.
  bool CanGenerateItem();
  // Starts a free item, or a new copy of the template; without a template a logged no-op.
  void GenerateItem();
  // Not started and not active.
  LuckyItem* GetFreeItem() const;
  std::vector<LuckyItem*> GetLuckyItemActivating() const;
  const std::vector<engine::Ref<LuckyItem>>& AllLuckyItems() const { return luckyItems; }
};

// The falling star's controller: its chance grows as the player's health falls through two thresholds.
class DerodEdedItemController : public LuckyItemController {
 public:
  int percentHp1 = 0;
  int percentHp2 = 0;
  int probability_hp1 = 2;
  int probability_hp2 = 5;
  int probability_hp3 = 10;

  static void Describe(engine::TypeBuilder<DerodEdedItemController>& type);

  // 0 without a running game or its health bar; each band's lower edge belongs to the band below.
  int GetProbabilityActive() override;
};

}  // namespace tapline
