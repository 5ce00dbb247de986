/*
 * Drives a self-made loading overlay from creation to destruction. Instance and Awake share one
 * static reference, which holds the live overlay. Update advances the fake percentage and the
 * lifetime clock, while StartLoading and EndLoading steer the background's alpha through FadeTo.
 * Both ways out, EndLoading and an expired lifetime, meet in FadeOutAndDestroy.
 */
#include "game/ui/popups/loading/alpha_loading.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

engine::Ref<AlphaLoading>& Current() {
  static engine::Ref<AlphaLoading> instance;
  return instance;
}

constexpr int kHighestFakeProgress = 99;
constexpr float kSelfRemovalFade = 0.5f;

}  // namespace

AlphaLoading* AlphaLoading::Instance() {
  if (!Current()) Current() = InstantiateKeptComponent<AlphaLoading>(kTemplatePath);
  return Current().Get();
}

void AlphaLoading::Awake() {
  // The overlay that registered first wins; a later one destroys its own object and leaves the
  // reference alone.
  if (AlphaLoading* live = Current().Get(); live && live != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  Current() = this;
}

void AlphaLoading::Start() {
  ResetProgress();
}

void AlphaLoading::Update() {
  UpdateProgress();
}

void AlphaLoading::StartLoading(float fadeTime) {
  ResetProgress();
  FadeTo(1, fadeTime);
}

void AlphaLoading::EndLoading(float fadeTime) {
  FadeOutAndDestroy(fadeTime);
}

void AlphaLoading::ShowCustomLoadingText(const std::string& text) {
  // Stops UpdateProgress from overwriting the text on the next frame.
  isCustomText = true;
  if (engine::UiText* label = loadingText.Get()) label->SetText(text);
}

void AlphaLoading::ShowProgress() {
  if (engine::UiText* label = loadingText.Get())
    label->SetText(engine::NumberFormat::ToString(progress) + progressSuffix);
}

void AlphaLoading::ResetProgress() {
  ShowProgress();
  elapsedTime = 0;
  if (engine::UiImage* image = bg.Get()) image->SetAlpha(0);
}

void AlphaLoading::UpdateProgress() {
  // Above 98 the number is left alone, which keeps both 99 and the final 100 in place. With the
  // default steps, 13 of 18 draws add nothing, so the number climbs in small jerks.
  if (progress <= kHighestFakeProgress - 1 && !progressSteps.empty()) {
    const int step =
        progressSteps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(progressSteps.size())))];
    // The cap matters near the end: 98 plus a step of 5 would be 103 and becomes 99.
    progress = std::min(progress + step, kHighestFakeProgress);
  }
  if (!isCustomText) ShowProgress();
  elapsedTime += engine::Time::DeltaTime();
  if (elapsedTime > static_cast<float>(maxTimeDestroy)) FadeOutAndDestroy(kSelfRemovalFade);
}

// The newest fade replaces a running one, so a fade-in after EndLoading really fades in.
void AlphaLoading::FadeTo(float alpha, float duration) {
  engine::UiImage* image = bg.Get();
  if (!image) return;
  // The tween's callbacks check this reference on every call, since the image can be destroyed
  // before the fade is over.
  const engine::Ref<engine::UiImage> target(image);
  // Finds the running fade by the target that SetTarget gives it below; a tween without that
  // target would not be replaced.
  engine::Tweens::Kill(target);
  engine::Tweens::ToAlpha([target] { return target ? target->GetColor() : engine::Color::Clear(); },
                          [target](engine::Color c) {
                            if (engine::UiImage* i = target.Get()) i->SetColor(c);
                          },
                          alpha, duration)
      .SetTarget(target);
}

void AlphaLoading::FadeOutAndDestroy(float fadeTime) {
  FadeTo(0, fadeTime);
  // Out of reach of the random steps, so the label stays at 100 during the fade unless a custom
  // text is shown.
  progress = 100;
  if (engine::Time::TimeScale() == 0) {
    // The routine would wait forever; it dies with the object.
    engine::DestroyImmediate(GetGameObject());
    return;
  }
  StartCoroutine(DestroyAfterCor(fadeTime));
}

engine::Routine AlphaLoading::DestroyAfterCor(float seconds) {
  // Waits as long as the fade lasts, so the object goes when the background has become
  // transparent.
  co_yield engine::Wait::Seconds(seconds);
  engine::Destroy(GetGameObject());
}

void AlphaLoading::Describe(engine::TypeBuilder<AlphaLoading>& type) {
  type.Field("maxTimeDestroy", &AlphaLoading::maxTimeDestroy)
      .Field("loadingText", &AlphaLoading::loadingText)
      .Field("bg", &AlphaLoading::bg)
      .Field("progressSuffix", &AlphaLoading::progressSuffix)
      .Field("progressSteps", &AlphaLoading::progressSteps);
}

}  // namespace tapline
