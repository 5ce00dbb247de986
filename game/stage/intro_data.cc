/*
 * Runs a countdown preview as a coroutine: each counted step shows one picture, plays its clip
 * and, except on the last, fades the picture out. Unset pictures and clips are passed over without
 * changing the pace, because the wait at the end of a step does not depend on them.
 */
#include "game/stage/intro_data.h"

#include <array>

#include "engine/core/wait.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "game/audio/audio_manager2.h"
#include "game/stage/effects/alpha_tween.h"

namespace tapline {

void IntroData::Describe(engine::TypeBuilder<IntroData>& type) {
  type.Field("firstSprite", &IntroData::firstSprite)
      .Field("readySprite", &IntroData::readySprite)
      .Field("setSprite", &IntroData::setSprite)
      .Field("goSprite", &IntroData::goSprite)
      .Field("intro3Clip", &IntroData::intro3Clip)
      .Field("intro2Clip", &IntroData::intro2Clip)
      .Field("intro1Clip", &IntroData::intro1Clip)
      .Field("introGoClip", &IntroData::introGoClip)
      .Operation("Preview", &IntroData::Preview);
}

void IntroData::Preview() {
  StartCoroutine(PlayCountdown());
}

// A set without a first picture starts on its first count at once; one with it waits an empty step first.
engine::Routine IntroData::PlayCountdown() {
  const int firstStep = firstSprite ? 0 : 1;
  for (int step = firstStep; step <= 4; ++step) {
    // The raw pointers serve one step only and are taken from the references again after each
    // wait.
    const std::array<engine::GameObject*, 4> pictures{firstSprite.Get(), readySprite.Get(), setSprite.Get(),
                                                      goSprite.Get()};
    const std::array<engine::AudioClip*, 4> clips{intro3Clip.Get(), intro2Clip.Get(), intro1Clip.Get(),
                                                  introGoClip.Get()};
    // Picture i belongs to step i + 1, so step 0 hides all four and step 3 shows only setSprite.
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i]) pictures[i]->SetActive(static_cast<int>(i) + 1 == step);
    if (step >= 1) {
      const size_t index = static_cast<size_t>(step - 1);
      if (clips[index])
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(clips[index], "");
      if (pictures[index])
        if (auto* sprite = pictures[index]->GetComponent<engine::SpriteRenderer>()) {
          // An earlier preview's fade leaves the alpha at 0, so it is restored before the picture
          // is shown again.
          sprite->SetColor(sprite->GetColor().WithAlpha(1));
          // The fade lasts one whole step, so the picture is gone as the next appears; step 4
          // starts none, which leaves goSprite visible when the routine ends.
          if (step < 4) AlphaTween(sprite, 0, kPreviewStepSeconds).SetEase(engine::Ease::InOutCubic);
        }
    }
    co_yield engine::Wait::Seconds(kPreviewStepSeconds);
  }
}

}  // namespace tapline
