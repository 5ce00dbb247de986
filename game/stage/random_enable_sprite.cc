/*
 * Shows a randomly chosen sprite on a renderer, either at once or after the delay listed for that
 * sprite. Both operations go through Pick, which checks the setup and returns -1 when nothing can
 * be shown. The delayed one blanks the renderer first and leaves the rest to a coroutine.
 */
#include "game/stage/random_enable_sprite.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"

namespace tapline {

void RandomEnableSprite::Describe(engine::TypeBuilder<RandomEnableSprite>& type) {
  type.Field("sprites", &RandomEnableSprite::sprites)
      .Field("timeDelays", &RandomEnableSprite::timeDelays)
      .Field("spriteRenderer", &RandomEnableSprite::spriteRenderer)
      .Operation("RandomEnableSpriteInstant", &RandomEnableSprite::RandomEnableSpriteInstant)
      .Operation("RandomEnableSpriteWithDelay", &RandomEnableSprite::RandomEnableSpriteWithDelay);
}

int RandomEnableSprite::Pick() const {
  if (sprites.empty()) {
    engine::Log::Warning("Danh sách sprites trống! Hãy thêm sprites vào trong Inspector.");
    return -1;
  }
  if (!spriteRenderer) {
    engine::Log::Error("RandomEnableSprite on " + ObjectName() + " has no sprite renderer");
    return -1;
  }
  return engine::Random::Range(0, static_cast<int>(sprites.size()));
}

void RandomEnableSprite::RandomEnableSpriteInstant() {
  if (const int i = Pick(); i >= 0) spriteRenderer->SetSprite(sprites[static_cast<size_t>(i)].Get());
}

void RandomEnableSprite::RandomEnableSpriteWithDelay() {
  const int i = Pick();
  if (i < 0) return;
  const size_t index = static_cast<size_t>(i);
  // Delays pair with sprites by index: with three sprites and two delays, picking sprite 2 logs an
  // error and leaves the shown sprite unchanged.
  if (index >= timeDelays.size()) {
    engine::Log::Error("RandomEnableSprite on " + ObjectName() + " has no delay for sprite " +
                       std::to_string(i));
    return;
  }
  spriteRenderer->SetSprite(nullptr);
  StartCoroutine(SetSpriteAfterDelay(sprites[index], timeDelays[index]));
}

// Takes the sprite and delay by value, so they live in the coroutine's frame and later changes to
// the lists do not affect a running wait.
engine::Routine RandomEnableSprite::SetSpriteAfterDelay(engine::Ref<engine::Sprite> sprite, float delay) {
  co_yield engine::Wait::Seconds(delay);
  // The renderer may have gone during the wait, so it is looked up again.
  if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite.Get());
}

}  // namespace tapline
