/*
 * Turns a plate between covered, open and filled by switching two objects on and off: the lid and
 * the food picture. hasFood and isOpen read those switches back, so there is no separate state to
 * keep in step.
 */
#include "game/modes/food/disk.h"

#include "engine/core/transform.h"
#include "game/audio/audio_manager2.h"

namespace tapline {

void Disk::Describe(engine::TypeBuilder<Disk>& type) {
  type.Field("diskUp", &Disk::diskUp)
      .Field("sprFood", &Disk::sprFood)
      .Operation("OnClick", &Disk::OnClick)
      .Operation("OpenAnim", &Disk::OpenAnim)
      .Operation("ShowFood", &Disk::ShowFood)
      .Operation("Close", &Disk::Close);
}

bool Disk::hasFood() const {
  const engine::SpriteRenderer* picture = sprFood.Get();
  return picture && picture->GetGameObject()->ActiveSelf();
}

// A disk without a lid counts as open, so canOpen refuses it.
bool Disk::isOpen() const {
  const engine::GameObject* lid = diskUp.Get();
  return !lid || !lid->ActiveSelf();
}

void Disk::OnClick() {
  if (onClick) onClick(this);
}

void Disk::OpenAnim() {
  if (engine::GameObject* lid = diskUp.Get()) lid->SetActive(false);
  AudioManager2::Instance()->PlaySFX("confirmMenu");
}

void Disk::ShowFood() {
  engine::SpriteRenderer* picture = sprFood.Get();
  if (!picture) return;
  // With no food the picture still goes active, just without a sprite, so hasFood turns true and
  // the disk can be cleared by eating.
  picture->SetSprite(food ? food->foodImage.Get() : nullptr);
  picture->GetGameObject()->SetActive(true);
  restPosition = picture->GetTransform()->LocalPosition();
}

void Disk::Close() {
  if (engine::GameObject* lid = diskUp.Get()) lid->SetActive(true);
  if (engine::SpriteRenderer* picture = sprFood.Get()) {
    picture->GetGameObject()->SetActive(false);
    picture->GetTransform()->SetLocalPosition(restPosition);
  }
}

}  // namespace tapline
