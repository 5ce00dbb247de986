/*
 * Shows a number in digit sprites and animates their container. ShowComboText and Preview both
 * fill the slots first, then stop any running pop through StopPop and start a new one; only
 * ShowComboText ends in Collapse. Without a container the digits are still set, but nothing moves.
 */
#include "game/stage/effects/combo_text_effect.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace tapline {

using engine::Tweens;

void ComboTextEffect::Describe(engine::TypeBuilder<ComboTextEffect>& type) {
  type.Field("container", &ComboTextEffect::container)
      .Field("numSprites", &ComboTextEffect::numSprites)
      .Field("numSpritesSource", &ComboTextEffect::numSpritesSource);
}

void ComboTextEffect::ShowDigits(int count) {
  const std::string digits = std::to_string(count);
  const size_t slots = numSprites.size();
  const size_t length = digits.size();
  for (size_t i = 0; i < slots; ++i) {
    engine::SpriteRenderer* slot = numSprites[i].Get();
    if (!slot) continue;
    // With four slots, 37 hides the first two and puts 3 and 7 in the last two. A number longer
    // than the slots loses its leading digits: 1234 on three slots shows 234.
    const bool shown = i + length >= slots;
    slot->GetGameObject()->SetActive(shown);
    if (!shown) continue;
    const int digit = digits[length + i - slots] - '0';
    if (digit >= 0 && static_cast<size_t>(digit) < numSpritesSource.size())
      slot->SetSprite(numSpritesSource[static_cast<size_t>(digit)].Get());
  }
}

engine::Transform* ComboTextEffect::StopPop() {
  engine::Transform* pop = container.Get();
  if (!pop) return nullptr;
  // The sequence carries this id; Preview's tween is given none, hence the second kill by target.
  Tweens::KillById(pop->GetInstanceID());
  Tweens::Kill(pop);
  return pop;
}

void ComboTextEffect::ShowComboText(int count) {
  ShowDigits(count);
  engine::Transform* pop = StopPop();
  if (!pop) return;
  const engine::Ref<ComboTextEffect> self = this;
  // The scale is not reset here, so the growth relies on Collapse having left the container at 0.
  Tweens::NewSequence()
      .Append(Tweens::Scale(pop, engine::Vector3{1, 1, 1}, kPopSeconds))
      .AppendInterval(kHoldSeconds)
      .SetId(pop->GetInstanceID())
      .SetTarget(pop)
      .OnComplete([self] {
        if (ComboTextEffect* effect = self.Get()) effect->Collapse();
      });
}

void ComboTextEffect::Preview(int count) {
  ShowDigits(count);
  engine::Transform* pop = StopPop();
  if (!pop) return;
  pop->SetLocalScale({0, 0, 0});
  Tweens::Scale(pop, 1.0f, kPopSeconds);
}

void ComboTextEffect::Collapse() {
  if (engine::Transform* pop = container.Get()) pop->SetLocalScale({0, 0, 0});
}

}  // namespace tapline
