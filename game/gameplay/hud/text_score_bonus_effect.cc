/*
 * Takes over what a hit's judgement text is to show, switches its object on and books its return
 * to the pool after displayTime.
 */
#include "game/gameplay/hud/text_score_bonus_effect.h"

#include "engine/core/game_object.h"
#include "game/gameplay/notes/pool_item_component.h"

namespace tapline {

void TextScoreBonusEffect::Describe(engine::TypeBuilder<TextScoreBonusEffect>& type) {
  type.Field("id", &TextScoreBonusEffect::id).Field("displayTime", &TextScoreBonusEffect::displayTime);
}

void TextScoreBonusEffect::PlayEffectByState(JudgementState state, const std::string& combo,
                                             const std::string& timing, int order) {
  shownState = state;
  comboText = combo;
  timingText = timing;
  sortingOrder = order;
  GetGameObject()->SetActive(true);
  // An object without a pool, or whose pool is gone, stays active; nothing here switches it off.
  if (PoolItemComponent* item = GetComponent<PoolItemComponent>())
    if (GameObjectPool* pool = item->pool.Get()) pool->ReleaseAfterDelay(GetGameObject(), displayTime);
}

}  // namespace tapline
