/*
 * Decides whether an item of one kind may appear, and supplies it from a pool that grows only when
 * no item is free. CanGenerateItem holds the limit and the chance, and GenerateItem checks
 * neither, so callers ask first. The falling star's controller changes only the chance, through
 * the virtual GetProbabilityActive.
 */
#include "game/gameplay/lucky/lucky_item_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

void LuckyItemController::Describe(engine::TypeBuilder<LuckyItemController>& type) {
  type.Field("itemInfo", &LuckyItemController::itemInfo)
      .Field("luckyItems", &LuckyItemController::luckyItems);
}

bool LuckyItemController::CanGenerateItem() {
  // A numberItemMax of 0 blocks every generation, since 0 >= 0 holds at once.
  if (itemInfo.numberItemMax != -1 && numberItemGenerated >= itemInfo.numberItemMax) return false;
  // A chance of 10 passes for draws 0 to 9; 0 never passes and 100 always does.
  return engine::Random::Range(0, 100) < GetProbabilityActive();
}

void LuckyItemController::GenerateItem() {
  LuckyItem* item = GetFreeItem();
  if (!item) {
    const LuckyItem* original = itemInfo.itemTemplate.Get();
    if (!original) {
      engine::Log::Error("The lucky item controller of " + engine::EnumToName(itemInfo.type) +
                         " has no item template");
      return;
    }
    item = engine::Instantiate(original, GetTransform(), true);
    luckyItems.emplace_back(item);
  }
  // New and reused items both go through Init, so leftover flags from an earlier use are reset.
  // The count rises only after this, so a missing template uses up none of the limit.
  item->Init(itemInfo);
  ++numberItemGenerated;
}

LuckyItem* LuckyItemController::GetFreeItem() const {
  for (const engine::Ref<LuckyItem>& ref : luckyItems)
    if (LuckyItem* item = ref.Get(); item && !item->isStarted && !item->IsActivating()) return item;
  return nullptr;
}

std::vector<LuckyItem*> LuckyItemController::GetLuckyItemActivating() const {
  std::vector<LuckyItem*> active;
  for (const engine::Ref<LuckyItem>& ref : luckyItems)
    if (LuckyItem* item = ref.Get(); item && item->IsActivating()) active.push_back(item);
  return active;
}

void DerodEdedItemController::Describe(engine::TypeBuilder<DerodEdedItemController>& type) {
  type.Inherit<LuckyItemController>()
      .Field("percentHp1", &DerodEdedItemController::percentHp1)
      .Field("percentHp2", &DerodEdedItemController::percentHp2)
      .Field("probability_hp1", &DerodEdedItemController::probability_hp1)
      .Field("probability_hp2", &DerodEdedItemController::probability_hp2)
      .Field("probability_hp3", &DerodEdedItemController::probability_hp3);
}

int DerodEdedItemController::GetProbabilityActive() {
  const GameController* game = GameStatic::RunningController();
  const HealthBar* bar = game ? game->healthBar.Get() : nullptr;
  if (!bar) return 0;
  // With thresholds 70 and 30, a health of 30 out of 60 gives 50 and so probability_hp2. The first
  // threshold has to be the higher one, or the middle band can never be reached.
  const float percent = bar->currentHealth * 100 / bar->MAX_HEALTH;
  if (percent > static_cast<float>(percentHp1)) return probability_hp1;
  if (percent > static_cast<float>(percentHp2)) return probability_hp2;
  return probability_hp3;
}

}  // namespace tapline
