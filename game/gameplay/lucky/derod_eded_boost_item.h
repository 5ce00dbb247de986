#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_mode.h"
#include "game/gameplay/lucky/lucky_item.h"
#include "game/gameplay/notes/on_tap_sprite.h"

namespace tapline {

// The lucky-star boost's star: it waits just right of the health bar, blinking, with a hand bouncing at it
// ten times, until a tap on it lights it; it pulses while its kind is active, then hides.
class DerodEdedBoostItem : public LuckyItem {
 public:
  engine::Ref<engine::SpriteRenderer> iconOn;
  engine::Ref<engine::SpriteRenderer> iconOff;
  engine::Ref<engine::SpriteRenderer> iconHand;
  engine::Ref<engine::AudioClip> activateSoundEff;
  engine::Ref<OnTapSprite> tap;
  GameMode gameMode = GameMode::FreePlay;

  static constexpr int kHandBounces = 10;

  static void Describe(engine::TypeBuilder<DerodEdedBoostItem>& type);

  void Awake() override;
  void Init(const LuckyItemInfo& info) override;
  void OnActivate() override;
  void OnFinishActivating() override;

 private:
  void HideHand();
  void StopTweens();
};

}  // namespace tapline
