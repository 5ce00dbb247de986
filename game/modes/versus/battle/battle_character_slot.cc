/*
 * Places a loop character on a battle slot and shows what happens to it there. SetCharacter stores
 * the placed character, and the music, attack effect and fighter queries all read that one
 * reference, so they do nothing or return null once DestroyCharacter has cleared it. Entrance,
 * damage text and cleanup share tweens keyed by transform, which is why old ones are killed before
 * a transform is reused or released.
 */
#include "game/modes/versus/battle/battle_character_slot.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_placement.h"
#include "game/modes/loop/music_battle_character.h"

namespace tapline {

void BattleCharacterSlot::Describe(engine::TypeBuilder<BattleCharacterSlot>& type) {
  type.Field("slotIndex", &BattleCharacterSlot::slotIndex)
      .Field("character", &BattleCharacterSlot::character)
      .Field("audioSource", &BattleCharacterSlot::audioSource)
      .Field("offsetLayer", &BattleCharacterSlot::offsetLayer)
      .Field("offsetPosition", &BattleCharacterSlot::offsetPosition)
      .Field("onAttackEvent", &BattleCharacterSlot::onAttackEvent)
      .Field("onDieEvent", &BattleCharacterSlot::onDieEvent)
      .Field("healthSlider", &BattleCharacterSlot::healthSlider)
      .Field("damageReceivedText", &BattleCharacterSlot::damageReceivedText)
      .Field("damageRise", &BattleCharacterSlot::damageRise)
      .Field("isMyPlayer", &BattleCharacterSlot::isMyPlayer)
      .Field("attackEffect", &BattleCharacterSlot::attackEffect)
      .Operation("OnClickSlot", &BattleCharacterSlot::OnClickSlot)
      .Operation("HideDamageText", &BattleCharacterSlot::HideDamageText);
}

MusicBattleCharacter* BattleCharacterSlot::Fighter() const {
  const LoopCharacter* held = character.Get();
  return held ? held->musicBattleCharacter.Get() : nullptr;
}

bool BattleCharacterSlot::HasLivingFighter() const {
  const MusicBattleCharacter* fighter = Fighter();
  return fighter && !fighter->IsDead();
}

void BattleCharacterSlot::SetCharacter(LoopCharacter* source) {
  if (!source) return;
  // The sprite is flipped only when side and facing disagree: a player's slot with a character
  // whose isRight is false gives -1, an enemy slot with the same character gives 1.
  const float mirror = isMyPlayer == source->isRight ? 1.0f : -1.0f;
  const float scale = GetTransform()->LossyScale().y;
  LoopCharacter* placed =
      PlaceLoopCharacter(source, GetTransform(), {mirror, 1, 1},
                         GetTransform()->Position() + offsetPosition * scale, [this] { DestroyCharacter(); });
  character = placed;
  // The slot's layer is added to the character's own order; DestroyCharacter hands the same
  // offsetLayer to ReleaseLoopCharacter.
  placed->SetSortingOrder(placed->GetSortingOrder() + offsetLayer);
  if (engine::Slider* slider = healthSlider.Get()) {
    slider->GetGameObject()->SetActive(true);
    slider->SetValue(1);
  }
  engine::Transform* moved = placed->GetTransform();
  // The resting place is read before the shift, since the entrance tween has to end there. A
  // player's character settling at x 0 starts at -3, an enemy's at 3.
  const engine::Vector3 settled = moved->LocalPosition();
  moved->SetLocalPosition(settled +
                          engine::Vector3(isMyPlayer ? -kEntranceDistance : kEntranceDistance, 0, 0));
  engine::Tweens::LocalMove(moved, settled, kEntranceSeconds).SetEase(engine::Ease::OutBack);
}

void BattleCharacterSlot::DestroyCharacter() {
  LoopCharacter* held = character.Get();
  if (!held) return;
  // The half-second entrance may still be running, and it must not go on moving a character that
  // has been released.
  engine::Tweens::Kill(engine::Ref<engine::Object>(held->GetTransform()));
  ReleaseLoopCharacter(held, offsetLayer);
  character = nullptr;
  if (engine::Slider* slider = healthSlider.Get()) slider->GetGameObject()->SetActive(false);
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void BattleCharacterSlot::PlayMusic(int loopIndex, float loopLength, double startDsp) {
  if (LoopCharacter* held = character.Get())
    held->PlayLoopMusic(audioSource.Get(), loopIndex, loopLength, startDsp);
}

void BattleCharacterSlot::PlayAttackEffect(engine::Transform* target) {
  const LoopCharacter* held = character.Get();
  const engine::GameObject* effect = held ? held->effectAttack.Get() : nullptr;
  if (!effect || !target) return;
  engine::GameObject* copy = engine::Instantiate(effect, target->Position(), engine::Quaternion::Identity());
  copy->SetActive(true);
  copy->GetTransform()->SetLocalScale({2, 2, 2});
  // The copy lives for kEffectSeconds, so nothing else has to keep track of it.
  engine::Destroy(copy, kEffectSeconds);
}

void BattleCharacterSlot::PlayDamageReceived(int damage) {
  engine::UiText* text = damageReceivedText.Get();
  if (!text) return;
  text->SetText("-" + std::to_string(damage));
  engine::Transform* moved = text->GetTransform();
  // A second hit can land while the text still rises; the old tween is dropped so that the new
  // number starts again from the origin.
  engine::Tweens::Kill(engine::Ref<engine::Object>(moved));
  moved->SetLocalPosition({0, 0, 0});
  text->GetGameObject()->SetActive(true);
  // The tween can finish after the slot is gone, so the callback goes through a checked reference.
  engine::Ref<BattleCharacterSlot> self(this);
  engine::Tweens::LocalMoveY(moved, damageRise, 0.3f).OnComplete([self] {
    if (self.Get()) self->HideDamageText();
  });
}

void BattleCharacterSlot::HideDamageText() {
  if (engine::UiText* text = damageReceivedText.Get()) text->GetGameObject()->SetActive(false);
}

}  // namespace tapline
