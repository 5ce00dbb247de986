/*
 * Places the boost star beside the health bar, blinks it to invite a tap, and switches it to its
 * lit look once activated. Init arms the star and its tap target, a tap runs OnActivate, and the
 * base class's Update calls OnFinishActivating when the active time is over. The blink and the
 * hand's bounce both carry this object as their tween target, so one StopTweens call ends them
 * together.
 */
#include "game/gameplay/lucky/derod_eded_boost_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/lucky/lucky_star_motion.h"

namespace tapline {

namespace {

void Show(const engine::Ref<engine::SpriteRenderer>& icon, bool shown) {
  // This toggles the icon's whole game object, not just its renderer. An unset icon is skipped.
  if (engine::SpriteRenderer* renderer = icon.Get()) renderer->GetGameObject()->SetActive(shown);
}

}  // namespace

void DerodEdedBoostItem::Describe(engine::TypeBuilder<DerodEdedBoostItem>& type) {
  type.Inherit<LuckyItem>()
      .Field("iconOn", &DerodEdedBoostItem::iconOn)
      .Field("iconOff", &DerodEdedBoostItem::iconOff)
      .Field("iconHand", &DerodEdedBoostItem::iconHand)
      .Field("activateSoundEff", &DerodEdedBoostItem::activateSoundEff)
      .Field("tap", &DerodEdedBoostItem::tap)
      .Field("gameMode", &DerodEdedBoostItem::gameMode);
}

void DerodEdedBoostItem::Awake() {
  // The listener is added here and not in Init, because Init runs again on each reuse of a pooled
  // star and would add another one every time.
  if (OnTapSprite* onTap = tap.Get()) onTap->onTap.AddListener([this] { OnActivate(); });
}

void DerodEdedBoostItem::StopTweens() {
  engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

void DerodEdedBoostItem::Init(const LuckyItemInfo& info) {
  LuckyItem::Init(info);
  engine::Transform* transform = GetTransform();
  if (const GameController* game = GameStatic::RunningController()) {
    engine::Vector3 at = transform->Position();
    // Position starts as the star's current place, so without a health bar end the star stays
    // where it is.
    if (HealthBarEndInWorld(*game, at)) {
      const bool landscape =
          gameMode == GameMode::FreePlayLandscape || gameMode == GameMode::FreePlayNoteUpLandscape;
      at.x += landscape ? 1.5f : 0.5f;
      if (gameMode == GameMode::RiduzIvuFreePlay) at.y -= 0.8f;
      transform->SetPosition(at);
    }
  }
  transform->SetLocalScale({0.5f, 0.5f, 0.5f});
  Show(iconOn, false);
  Show(iconOff, true);
  if (OnTapSprite* onTap = tap.Get()) onTap->SetEnabled(true);
  // Tweens from an earlier use have to go first, or two blinks would drive the same alpha.
  StopTweens();
  const engine::Ref<engine::Object> self(this);
  if (engine::SpriteRenderer* off = iconOff.Get()) {
    const engine::Ref<engine::SpriteRenderer> renderer(off);
    const auto get = [renderer] { return renderer ? renderer->GetColor() : engine::Color::White(); };
    const auto set = [renderer](engine::Color color) {
      if (renderer) renderer->SetColor(color);
    };
    // One second down to half alpha and one second back up, repeated without end, so something has
    // to kill it.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::ToAlpha(get, set, 0.5f, 1))
        .Append(engine::Tweens::ToAlpha(get, set, 1, 1))
        .SetLoops(-1)
        .SetTarget(self);
  }
  if (engine::SpriteRenderer* hand = iconHand.Get()) {
    Show(iconHand, true);
    engine::Transform* handTransform = hand->GetTransform();
    // A bounce takes 0.3 + 0.3 seconds, so the ten last 6 seconds before the hand is hidden. The
    // callback looks the star up through its Ref, as the star may be gone by then.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMoveY(handTransform, -0.5f, 0.3f))
        .Append(engine::Tweens::LocalMoveY(handTransform, -0.8f, 0.3f))
        .SetLoops(kHandBounces)
        .SetTarget(self)
        .OnComplete([self] {
          if (auto* star = dynamic_cast<DerodEdedBoostItem*>(self.Get())) star->HideHand();
        });
  }
  GetGameObject()->SetActive(true);
}

void DerodEdedBoostItem::HideHand() {
  Show(iconHand, false);
}

void DerodEdedBoostItem::OnActivate() {
  if (!isActivated) {
    StopTweens();
    if (OnTapSprite* onTap = tap.Get()) onTap->SetEnabled(false);
    Show(iconOff, false);
    Show(iconOn, true);
    // Once this is cleared the manager's HandleTouch passes the star over, and the pool can reuse
    // it after its active time.
    isStarted = false;
    StartStarPulse(GetTransform(), engine::Ref<engine::Object>(this));
    if (engine::AudioClip* clip = activateSoundEff.Get()) AudioManager2::Instance()->PlaySFX(clip, "");
  }
  // The base call comes last because it sets isActivated, which the guard above reads; called
  // first, it would suppress the lit look, the pulse and the sound.
  LuckyItem::OnActivate();
}

void DerodEdedBoostItem::OnFinishActivating() {
  LuckyItem::OnFinishActivating();
  GetGameObject()->SetActive(false);
  StopTweens();
}

}  // namespace tapline
